// Drives headless Chromium over its DevTools pipe, for the tests of exported HTML apps. No npm
// package: node spawns the browser with --remote-debugging-pipe and speaks the protocol's JSON
// messages (each ended by a zero byte) on the browser's file descriptors 3 (to it) and 4 (from
// it). File addresses only; a fresh profile folder per run.
//
// node PageDriver.js <page file> <steps file> -- <Chromium's flags>
// (the flags, a fresh profile folder among them: ChromiumFlags in ToolRunner.h)
// The steps file is a JSON array run in order once the page has loaded:
//   {"evaluate": "<expression>"}   prints "result <JSON of the value>"
//   {"resize": [width, height]}    resizes the view and waits for the page to redraw
//   {"mouse": "<mousePressed | mouseMoved | mouseReleased>", "at": "<expression>"}
//                                  sends the left button's event at the view position [x, y]
//                                  the expression gives (a move with the button held)
// Every console message prints "console <text>", every uncaught page error "error <text>".
// The exit status is 0 when every step ran.
"use strict";
const { spawn } = require("child_process");
const fs = require("fs");
const path = require("path");

function main() {
    const [page, stepsFile, separator, ...flags] = process.argv.slice(2);
    if (separator !== "--")
        throw new Error("usage: node PageDriver.js <page file> <steps file> -- <Chromium's flags>");
    const steps = JSON.parse(fs.readFileSync(stepsFile, "utf8"));
    const browser = spawn("chromium", flags.concat(["--remote-debugging-pipe", "about:blank"]),
                          { stdio: ["ignore", "ignore", "ignore", "pipe", "pipe"] });
    const toBrowser = browser.stdio[3], fromBrowser = browser.stdio[4];
    let nextId = 1, buffer = "";
    const waiting = new Map(), listeners = [];
    fromBrowser.on("data", (chunk) => {
        buffer += chunk.toString("utf8");
        let end;
        while ((end = buffer.indexOf("\0")) >= 0) {
            const message = JSON.parse(buffer.slice(0, end));
            buffer = buffer.slice(end + 1);
            if (message.id && waiting.has(message.id)) {
                const { resolve, reject } = waiting.get(message.id);
                waiting.delete(message.id);
                message.error ? reject(new Error(JSON.stringify(message.error))) : resolve(message.result);
            } else {
                listeners.forEach((listen) => listen(message));
            }
        }
    });
    const send = (method, params, sessionId) => new Promise((resolve, reject) => {
        const id = nextId++;
        waiting.set(id, { resolve, reject });
        toBrowser.write(JSON.stringify({ id, method, params: params || {}, sessionId }) + "\0");
    });
    const event = (name) => new Promise((resolve) => {
        const listen = (message) => {
            if (message.method === name) {
                listeners.splice(listeners.indexOf(listen), 1);
                resolve(message.params);
            }
        };
        listeners.push(listen);
    });
    listeners.push((message) => {
        if (message.method === "Runtime.consoleAPICalled")
            console.log("console " + message.params.args.map((a) => a.value !== undefined ? a.value : a.description).join(" "));
        if (message.method === "Runtime.exceptionThrown") {
            const details = message.params.exceptionDetails;
            console.log("error " + (details.exception ? details.exception.description : details.text));
        }
    });

    const run = async () => {
        const { targetId } = await send("Target.createTarget", { url: "about:blank" });
        const { sessionId } = await send("Target.attachToTarget", { targetId, flatten: true });
        const call = (method, params) => send(method, params, sessionId);
        await call("Runtime.enable");
        await call("Page.enable");
        await call("Emulation.setDeviceMetricsOverride", { width: 800, height: 600, deviceScaleFactor: 1, mobile: false });
        const loaded = event("Page.loadEventFired");
        await call("Page.navigate", { url: "file://" + path.resolve(page) });
        await loaded;
        for (const step of steps) {
            if (step.evaluate !== undefined) {
                const answer = await call("Runtime.evaluate", { expression: step.evaluate, returnByValue: true,
                                                                awaitPromise: true });
                if (answer.exceptionDetails)
                    console.log("error " + (answer.exceptionDetails.exception ? answer.exceptionDetails.exception.description
                                                                             : answer.exceptionDetails.text));
                else
                    console.log("result " + JSON.stringify(answer.result.value));
            } else if (step.mouse !== undefined) {
                const at = await call("Runtime.evaluate", { expression: step.at, returnByValue: true });
                const [x, y] = at.result.value;
                await call("Input.dispatchMouseEvent", { type: step.mouse, x, y, button: "left",
                                                         buttons: step.mouse === "mouseReleased" ? 0 : 1,
                                                         clickCount: step.mouse === "mouseMoved" ? 0 : 1 });
            } else if (step.resize) {
                await call("Emulation.setDeviceMetricsOverride", { width: step.resize[0], height: step.resize[1],
                                                                   deviceScaleFactor: 1, mobile: false });
                await call("Runtime.evaluate", { expression: "new Promise((r) => setTimeout(r, 200))", awaitPromise: true });
            }
        }
        await send("Browser.close").catch(() => {});
    };
    const stop = setTimeout(() => { console.log("error the browser did not answer"); browser.kill("SIGKILL"); process.exit(2); }, 60000);
    run().then(() => { clearTimeout(stop); browser.kill(); process.exit(0); },
               (error) => { console.log("error " + error.message); clearTimeout(stop); browser.kill("SIGKILL"); process.exit(1); });
}

main();
