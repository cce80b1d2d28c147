// The figure library's store on a real file: listing a category of 500 figures with their
// thumbnails (goal: under 500 ms) and searching three words over 10,000 figures (goal: under
// 200 ms). Each runs beside the same SELECTs through SQLite alone, without making records or
// decoding pictures, and the summary prints the store's time as a multiple of theirs.
// Needs a display (the thumbnails become bitmaps): run under cmake/with-xvfb.

#include "gallery/store/ktLocalFigureRepository.h"
#include "gallery/testing/GalleryFixture.h"
#include "ToolkitBenchmark.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace
{
const char* const kWords[] = {"triangle", "square", "circle", "hexagon", "ellipse", "parabola", "tangent", "chord",
                              "median",   "altitude", "bisector", "incircle", "locus",  "vector",   "polygon", "arc"};

// One library for every run: 500 figures in category 1 and 10,000 in all, each with a
// 100 x 75 thumbnail, their names, headers and footers drawn from the words above.
GalleryFile& Library()
{
    static GalleryFile* file = [] {
        auto* made = new GalleryFile();
        sqlite3* connection = nullptr;
        sqlite3_open_v2(made->Path().string().c_str(), &connection, SQLITE_OPEN_READWRITE, nullptr);
        sqlite3_exec(connection, "BEGIN; INSERT INTO categories (id, name, parentId, fullPath) VALUES "
                                 "(1, 'Shapes', 0, '/'), (2, 'Conics', 0, '/'), (3, 'Triangles', 1, '/Shapes/');",
                     nullptr, nullptr, nullptr);
        const std::vector<unsigned char> thumbnail = PngOfSize(100, 75);
        sqlite3_stmt* insert = nullptr;
        sqlite3_prepare_v2(connection,
                           "INSERT INTO figures (name, categoryId, header, footer, thumbnailImageData, hashCode, "
                           "userCreated, fullPath) VALUES (?, ?, ?, ?, ?, ?, 1, '/')",
                           -1, &insert, nullptr);
        unsigned seed = 12345;
        // Words of two parts, 256 in all: a word of the search matches about one field in 256.
        const auto word = [&seed] {
            const auto draw = [&seed] {
                seed = seed * 1103515245u + 12345u;
                return std::string(kWords[(seed >> 16) % (sizeof kWords / sizeof *kWords)]);
            };
            const std::string first = draw();
            return first + draw();
        };
        for (int k = 0; k < 10000; ++k)
        {
            const std::string name = word() + " " + std::to_string(k);
            const std::string header = "About the " + word() + " and the " + word();
            const std::string footer = "See also the " + word();
            sqlite3_bind_text(insert, 1, name.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_int(insert, 2, k < 500 ? 1 : 2 + k % 2);
            sqlite3_bind_text(insert, 3, header.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(insert, 4, footer.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_blob(insert, 5, thumbnail.data(), static_cast<int>(thumbnail.size()), SQLITE_STATIC);
            sqlite3_bind_text(insert, 6, ("hash" + std::to_string(k)).c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_step(insert);
            sqlite3_reset(insert);
        }
        sqlite3_finalize(insert);
        sqlite3_exec(connection, "COMMIT;", nullptr, nullptr, nullptr);
        sqlite3_close(connection);
        return made;
    }();
    return *file;
}

// The three words searched, each found in about one figure in a hundred.
const char* const kSearch = "parabolachord incirclemedian arcvector";

void Store_ListCategoryOf500(benchmark::State& state)
{
    ktLocalFigureRepository store(false, Library().PathText());
    for (auto _ : state)
    {
        ktFigureList figures;
        store.GetFiguresInCategory(figures, 1);
        if (figures.size() != 500)
            state.SkipWithError("the category does not list 500 figures");
        benchmark::DoNotOptimize(figures.data());
    }
}
BENCHMARK(Store_ListCategoryOf500)->Unit(benchmark::kMillisecond);

// The store's SELECT alone: every column read, nothing decoded.
void Sqlite_ListCategoryOf500(benchmark::State& state)
{
    sqlite3* connection = nullptr;
    sqlite3_open_v2(Library().Path().string().c_str(), &connection, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_stmt* select = nullptr;
    sqlite3_prepare_v2(connection,
                       "SELECT name,id,header,footer,thumbnailImageData,hashCode,userCreated FROM figures WHERE "
                       "categoryId = ?",
                       -1, &select, nullptr);
    for (auto _ : state)
    {
        sqlite3_bind_int(select, 1, 1);
        size_t bytes = 0;
        while (sqlite3_step(select) == SQLITE_ROW)
            for (int column = 0; column < 7; ++column)
            {
                benchmark::DoNotOptimize(sqlite3_column_blob(select, column));
                bytes += static_cast<size_t>(sqlite3_column_bytes(select, column));
            }
        sqlite3_reset(select);
        benchmark::DoNotOptimize(bytes);
    }
    sqlite3_finalize(select);
    sqlite3_close(connection);
}
BENCHMARK(Sqlite_ListCategoryOf500)->Unit(benchmark::kMillisecond);

void Store_SearchThreeWordsIn10000(benchmark::State& state)
{
    ktLocalFigureRepository store(false, Library().PathText());
    for (auto _ : state)
    {
        ktFigureList figures;
        store.SearchFigures(figures, kSearch);
        state.counters["found"] = static_cast<double>(figures.size());
        benchmark::DoNotOptimize(figures.data());
    }
}
BENCHMARK(Store_SearchThreeWordsIn10000)->Unit(benchmark::kMillisecond);

// The same SELECTs alone: the two matches per word, then each found row read whole.
void Sqlite_SearchThreeWordsIn10000(benchmark::State& state)
{
    sqlite3* connection = nullptr;
    sqlite3_open_v2(Library().Path().string().c_str(), &connection, SQLITE_OPEN_READWRITE, nullptr);
    sqlite3_stmt* texts = nullptr;
    sqlite3_stmt* categories = nullptr;
    sqlite3_stmt* row = nullptr;
    sqlite3_prepare_v2(connection, "SELECT A.id FROM figures as A WHERE A.name LIKE ?1 OR A.header LIKE ?1 OR A.footer LIKE ?1",
                       -1, &texts, nullptr);
    sqlite3_prepare_v2(connection,
                       "SELECT A.id FROM figures as A,categories as B WHERE (A.categoryId = B.id AND B.name LIKE ?1)",
                       -1, &categories, nullptr);
    sqlite3_prepare_v2(connection,
                       "SELECT name,id,header,footer,thumbnailImageData,hashCode,categoryId FROM figures WHERE id = ?",
                       -1, &row, nullptr);
    for (auto _ : state)
    {
        std::vector<int> ids;
        for (const char* word : {"parabolachord", "incirclemedian", "arcvector"})
        {
            const std::string term = std::string("%%") + word + "%%";
            for (sqlite3_stmt* statement : {texts, categories})
            {
                sqlite3_bind_text(statement, 1, term.c_str(), -1, SQLITE_TRANSIENT);
                while (sqlite3_step(statement) == SQLITE_ROW)
                    ids.push_back(sqlite3_column_int(statement, 0));
                sqlite3_reset(statement);
            }
        }
        for (const int id : ids)
        {
            sqlite3_bind_int(row, 1, id);
            if (sqlite3_step(row) == SQLITE_ROW)
                benchmark::DoNotOptimize(sqlite3_column_blob(row, 4));
            sqlite3_reset(row);
        }
        benchmark::DoNotOptimize(ids.data());
    }
    for (sqlite3_stmt* statement : {texts, categories, row})
        sqlite3_finalize(statement);
    sqlite3_close(connection);
}
BENCHMARK(Sqlite_SearchThreeWordsIn10000)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv)
{
    toolkit_benchmark::SummaryReporter reporter;
    return toolkit_benchmark::Run(argc, argv, &reporter, [&reporter] {
        for (const char* task : {"ListCategoryOf500", "SearchThreeWordsIn10000"})
        {
            const double store = reporter.Time(std::string("Store_") + task);
            const double sqlite = reporter.Time(std::string("Sqlite_") + task);
            if (store > 0 && sqlite > 0)
                std::printf("%s: the store %.2f ms, SQLite alone %.2f ms: %.1f times\n", task, store, sqlite,
                            store / sqlite);
        }
    });
}
