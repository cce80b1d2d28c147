// Loads an exported page of expressions in jsdom with its scripts running, clicks the cells the
// arguments name and prints, per click, what the page then shows: its fields as they are,
// each ended by the unit separator (0x1F), the click's record by the record separator (0x1E).
//   node html_page_clicks.js PAGE STEP...
// A step is "cellId@rowId" or "cellId@rowId#k" (the k-th link of the cell, from 0). A record
// holds the text argument expand() received, the expansion row's text and markup, the row's
// class, the cell's class and the hidden field's value.
'use strict';
const fs = require('fs');
const { JSDOM, VirtualConsole } = require('jsdom');

const html = fs.readFileSync(process.argv[2], 'utf8');
// The links' "javascript:" targets are not followed by jsdom; its complaint is not ours.
const dom = new JSDOM(html, { runScripts: 'dangerously', virtualConsole: new VirtualConsole() });
const window = dom.window;
const document = window.document;
let received = null;
const expand = window.expand;
window.expand = function (src, id, str, clickedRow, type) {
    received = str;
    return expand.call(this, src, id, str, clickedRow, type);
};
for (const step of process.argv.slice(3)) {
    const [target, link] = step.split('#');
    const [cellId, rowId] = target.split('@');
    const cell = document.getElementById(cellId);
    const links = cell ? cell.querySelectorAll('a') : [];
    const anchor = links[link === undefined ? 0 : Number(link)];
    received = null;
    if (anchor)
        anchor.click();
    const row = document.getElementById(rowId);
    const hidden = document.getElementById(rowId + '_hidden');
    const fields = [received === null ? '(no call)' : received, row ? row.textContent : '(no row)',
        row ? row.innerHTML : '', row ? row.className : '', cell ? cell.className : '(no cell)',
        hidden ? hidden.value : ''];
    process.stdout.write(fields.map((field) => field + '\x1f').join('') + '\x1e');
}
