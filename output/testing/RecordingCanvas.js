// A stand-in for the browser's 2-D drawing context, for running an app's draw code under node:
// every method called on it is recorded with its arguments, every property set is kept, and
// nothing is drawn. Tests read `calls` to see what the runtime library and the generated code
// asked for. Texts measure 7 pixels a character, whatever the font.
function RecordingCanvas() {
    var calls = [];
    var state = {};
    var handler = {
        get: function (target, name) {
            if (name === "calls")
                return calls;
            if (name in state)
                return state[name];
            if (name === "measureText")
                return function (text) {
                    calls.push({ name: "measureText", args: [text] });
                    return { width: 7 * String(text).length };
                };
            return function () {
                calls.push({ name: String(name), args: Array.prototype.slice.call(arguments) });
            };
        },
        set: function (target, name, value) {
            state[name] = value;
            calls.push({ name: "set " + String(name), args: [value] });
            return true;
        }
    };
    return new Proxy({}, handler);
}

if (typeof module !== "undefined")
    module.exports = { RecordingCanvas: RecordingCanvas };
