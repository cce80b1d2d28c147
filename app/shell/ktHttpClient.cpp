#include "app/shell/ktHttpClient.h"

#include "app/shell/ProgramVersion.h"

#include <wx/app.h>
#include <wx/evtloop.h>
#include <wx/thread.h>

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>

namespace
{
// What a server may send with an answer that is not the body (a redirect's or an error's text)
// before the transfer is ended.
constexpr std::size_t kMaxDiscardedBytes = 64 * 1024;

void StartCurl()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

std::string Lower(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

struct CurlDeleter
{
    void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
    void operator()(CURLU* url) const { curl_url_cleanup(url); }
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

bool HoldsLineBreak(const std::string& text)
{
    return text.find_first_of("\r\n") != std::string::npos;
}

bool IsContentTypeLine(const std::string& line)
{
    static const std::string name = "content-type:";
    return line.size() >= name.size() && Lower(line.substr(0, name.size())) == name;
}

// What one transfer's callbacks share.
struct Transfer
{
    CURL* handle = nullptr;
    const ktHttpClient::Sink* sink = nullptr;
    std::uint64_t maxBytes = 0;
    std::uint64_t received = 0;
    std::size_t discarded = 0;
    bool tooLarge = false;
    bool sinkStopped = false;
    const std::atomic<bool>* abort = nullptr;
};

bool IsSuccess(long code)
{
    return code >= 200 && code < 300;
}

bool IsRedirect(long code)
{
    return code == 301 || code == 302 || code == 303 || code == 307 || code == 308;
}

std::size_t Receive(char* bytes, std::size_t size, std::size_t count, void* data)
{
    auto& transfer = *static_cast<Transfer*>(data);
    const std::size_t length = size * count;
    long code = 0;
    curl_easy_getinfo(transfer.handle, CURLINFO_RESPONSE_CODE, &code);
    if (!IsSuccess(code))
    {
        // Not the body: a redirect's or an error page's text, read and dropped, within a cap.
        transfer.discarded += length;
        return transfer.discarded <= kMaxDiscardedBytes ? length : 0;
    }
    if (length > transfer.maxBytes - transfer.received)
    {
        transfer.tooLarge = true;
        return 0;
    }
    transfer.received += length;
    if (*transfer.sink && !(*transfer.sink)(bytes, length))
    {
        transfer.sinkStopped = true;
        return 0;
    }
    return length;
}

int Progress(void* data, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    const auto& transfer = *static_cast<Transfer*>(data);
    return transfer.abort && transfer.abort->load() ? 1 : 0;
}

// The environment's exceptions to the proxy, with the loopback host added: the tests' servers
// are always reached directly.
std::string NoProxyList()
{
    std::string list = "127.0.0.1,localhost,::1";
    for (const char* name : {"no_proxy", "NO_PROXY"})
        if (const char* value = std::getenv(name); value && *value)
            return std::string(value) + "," + list;
    return list;
}

std::string UserAgent()
{
    return "Plimsy/" + VersionText(kProgramVersion);
}
} // namespace

bool ktHttpClient::SplitAddress(const std::string& url, std::string& scheme, std::string& host)
{
    std::unique_ptr<CURLU, CurlDeleter> parsed(curl_url());
    if (!parsed || url.empty() || url.size() > 8192 || curl_url_set(parsed.get(), CURLUPART_URL, url.c_str(), 0) != CURLUE_OK)
        return false;
    char* part = nullptr;
    if (curl_url_get(parsed.get(), CURLUPART_SCHEME, &part, 0) != CURLUE_OK)
        return false;
    scheme = Lower(part);
    curl_free(part);
    part = nullptr;
    if (curl_url_get(parsed.get(), CURLUPART_HOST, &part, 0) != CURLUE_OK)
        return false;
    host = Lower(part);
    curl_free(part);
    return !host.empty();
}

bool ktHttpClient::IsLoopbackHost(const std::string& host)
{
    return host == "127.0.0.1" || host == "localhost" || host == "[::1]";
}

bool ktHttpClient::IsAllowedAddress(const std::string& url)
{
    std::string scheme, host;
    if (!SplitAddress(url, scheme, host))
        return false;
    return scheme == "https" || (scheme == "http" && IsLoopbackHost(host));
}

ktHttpResult ktHttpClient::Get(const ktHttpRequest& request, const Sink& sink)
{
    return Exchange(request, Method::Get, std::string(), std::string(), sink);
}

ktHttpResult ktHttpClient::Post(const ktHttpRequest& request, const std::string& body, const std::string& contentType,
                                const Sink& sink)
{
    return Exchange(request, Method::Post, body, contentType, sink);
}

ktHttpResult ktHttpClient::PostText(const ktHttpRequest& request, const std::string& body,
                                    const std::string& contentType, std::string& reply)
{
    reply.clear();
    return Post(request, body, contentType, [&reply](const char* bytes, std::size_t count) {
        reply.append(bytes, count);
        return true;
    });
}

ktHttpResult ktHttpClient::Connect(const ktHttpRequest& request)
{
    return Exchange(request, Method::ConnectOnly, std::string(), std::string(), Sink());
}

ktHttpResult ktHttpClient::Exchange(const ktHttpRequest& request, Method method, const std::string& body,
                                    const std::string& contentType, const Sink& sink)
{
    StartCurl();
    ktHttpResult result;
    std::unique_ptr<curl_slist, CurlDeleter> headers;
    {
        std::vector<std::string> lines;
        for (const std::string& line : request.headerLines)
            if (method != Method::Post || !IsContentTypeLine(line))
                lines.push_back(line);
        if (method == Method::Post)
        {
            lines.push_back("Content-Type: " + contentType);
            // The body goes at once: no peer is waited for to agree to it.
            lines.push_back("Expect:");
        }
        for (const std::string& line : lines)
        {
            if (HoldsLineBreak(line))
            {
                result.error = "a request header line holds a line break";
                return result;
            }
            curl_slist* longer = curl_slist_append(headers.get(), line.c_str());
            if (!longer)
            {
                result.error = "no header list could be made";
                return result;
            }
            headers.release();
            headers.reset(longer);
        }
    }
    std::string url = request.url;
    bool secure = false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(request.deadlineMilliseconds);
    for (int hop = 0;; ++hop)
    {
        // Each hop gets what is left of the exchange's one deadline.
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
        if (left <= 0)
        {
            result.status = ktHttpStatus::Failed;
            result.error = "the exchange passed its deadline";
            return result;
        }
        std::string scheme, host;
        if (!IsAllowedAddress(url) || !SplitAddress(url, scheme, host) || (secure && scheme != "https"))
        {
            result.status = ktHttpStatus::RefusedAddress;
            result.error = "address not allowed: " + url;
            return result;
        }
        secure = scheme == "https";

        std::unique_ptr<CURL, CurlDeleter> handle(curl_easy_init());
        if (!handle)
        {
            result.error = "no transfer could be made";
            return result;
        }
        CURL* curl = handle.get();
        Transfer transfer;
        transfer.handle = curl;
        transfer.sink = &sink;
        transfer.maxBytes = request.maxBytes;
        transfer.abort = request.abort;
        char error[CURL_ERROR_SIZE] = {};

        curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
        // Exactly the scheme checked above; redirects are followed here, not by libcurl.
        curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, scheme.c_str());
        curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
        curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
        curl_easy_setopt(curl, CURLOPT_SSLVERSION, static_cast<long>(CURL_SSLVERSION_TLSv1_2));
        if (!request.caFile.empty())
            curl_easy_setopt(curl, CURLOPT_CAINFO, request.caFile.c_str());
        const std::string noProxy = NoProxyList();
        curl_easy_setopt(curl, CURLOPT_NOPROXY, noProxy.c_str());
        curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, request.connectTimeoutSeconds);
        curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(left));
        curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
        curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, request.stallTimeoutSeconds);
        curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(std::min<std::uint64_t>(
                                                               request.maxBytes, std::uint64_t(INT64_MAX))));
        curl_easy_setopt(curl, CURLOPT_BUFFERSIZE, kBlockBytes);
        curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
        const std::string agent = UserAgent();
        curl_easy_setopt(curl, CURLOPT_USERAGENT, agent.c_str());
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &Receive);
        curl_easy_setopt(curl, CURLOPT_WRITEDATA, &transfer);
        curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &Progress);
        curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);
        curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, error);
        if (headers)
            curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers.get());
        if (method == Method::Post)
        {
            curl_easy_setopt(curl, CURLOPT_POST, 1L);
            curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
            curl_easy_setopt(curl, CURLOPT_POSTFIELDS, body.data());
        }
        if (method == Method::ConnectOnly)
            curl_easy_setopt(curl, CURLOPT_CONNECT_ONLY, 1L);

        const CURLcode code = curl_easy_perform(curl);
        if (method == Method::ConnectOnly)
        {
            result.finalUrl = url;
            result.status = code == CURLE_OK ? ktHttpStatus::Ok : ktHttpStatus::Failed;
            result.error = code == CURLE_OK ? std::string() : error[0] ? error : curl_easy_strerror(code);
            return result;
        }
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &result.httpCode);
        curl_off_t length = -1;
        curl_easy_getinfo(curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
        result.announcedLength = length;
        result.finalUrl = url;
        result.error = error[0] ? error : curl_easy_strerror(code);

        if (transfer.tooLarge || code == CURLE_FILESIZE_EXCEEDED)
            result.status = ktHttpStatus::TooLarge;
        else if (transfer.sinkStopped || code == CURLE_ABORTED_BY_CALLBACK)
            result.status = ktHttpStatus::Aborted;
        else if (code != CURLE_OK)
            result.status = ktHttpStatus::Failed;
        else if (IsRedirect(result.httpCode))
        {
            char* next = nullptr;
            curl_easy_getinfo(curl, CURLINFO_REDIRECT_URL, &next);
            if (hop >= kMaxRedirects)
            {
                result.status = ktHttpStatus::TooManyRedirects;
                return result;
            }
            // A form goes only where its sender addressed it.
            if (!next || method == Method::Post)
            {
                result.status = ktHttpStatus::HttpError;
                return result;
            }
            url = next;
            continue;
        }
        else
            result.status = IsSuccess(result.httpCode) ? ktHttpStatus::Ok : ktHttpStatus::HttpError;
        if (result.Ok())
            result.error.clear();
        return result;
    }
}

ktHttpResult ktHttpClient::GetText(const ktHttpRequest& request, std::string& body)
{
    body.clear();
    return Get(request, [&body](const char* bytes, std::size_t count) {
        body.append(bytes, count);
        return true;
    });
}

void RunWhileWindowsPaint(const std::function<void()>& work, const std::function<void()>& tick)
{
    std::mutex mutex;
    std::condition_variable finished;
    bool done = false;
    std::exception_ptr failure;
    std::thread worker([&] {
        try
        {
            work();
        }
        catch (...)
        {
            failure = std::current_exception();
        }
        std::lock_guard<std::mutex> lock(mutex);
        done = true;
        finished.notify_all();
    });
    const bool paint = wxTheApp && wxThread::IsMain();
    std::unique_lock<std::mutex> lock(mutex);
    while (!done)
    {
        lock.unlock();
        // Paint and size events only: a click cannot start anything while this waits.
        if (paint)
        {
            wxEventLoopGuarantor loop;
            wxEventLoopBase::GetActive()->YieldFor(wxEVT_CATEGORY_UI);
        }
        if (tick)
            tick();
        lock.lock();
        finished.wait_for(lock, std::chrono::milliseconds(50), [&] { return done; });
    }
    lock.unlock();
    worker.join();
    if (failure)
        std::rethrow_exception(failure);
}
