// The page around the game: keeps the keyboard on the game's canvas, keeps the arrow keys from
// scrolling the page, and says in words on the page whatever keeps the game from starting or
// from keeping its record.
"use strict";

const canvas = document.getElementById("canvas");
const problem = document.getElementById("problem");
const note = document.getElementById("note");

// On a touch screen the page does not scroll under the player's touches: what goes wrong is
// brought into view.
function tell(line) {
    problem.textContent += (problem.textContent ? "\n" : "") + line;
    if (matchMedia("(pointer: coarse)").matches) {
        problem.scrollIntoView({block: "nearest"});
    }
}

// The first reason is the one to give: the runtime repeats it as it stops.
let failed = false;

function gameFailed(why) {
    if (!failed) {
        failed = true;
        tell("The game cannot run: " + why + ".");
    }
}

// The program itself, fetched here so that a failure names the file and the reason.
function loadProgram(imports, receive) {
    fetch("zobrik.wasm")
        .then(function(response) {
            if (!response.ok) {
                throw new Error(response.status + " " + response.statusText);
            }
            return response.arrayBuffer();
        })
        .catch(function(error) {
            throw new Error("zobrik.wasm could not be loaded (" + error.message + ")");
        })
        .then(function(program) {
            return WebAssembly.instantiate(program, imports).catch(function(error) {
                throw new Error("zobrik.wasm is not a program this browser can run (" +
                                error.message + ")");
            });
        })
        .then(function(made) { receive(made.instance); })
        .catch(function(error) { gameFailed(error.message); });
    return {};
}

// The game's own messages to the player are the lines it starts with its name; the rest that
// goes to the console is the runtime's.
function gameSaid(line) {
    console.warn(line);
    if (line.startsWith("zobrik: ")) {
        tell(line.slice("zobrik: ".length));
    }
}

var Module = {
    canvas: canvas,
    instantiateWasm: loadProgram,
    print: function(line) { console.log(line); },
    printErr: gameSaid,
    onAbort: function(what) { gameFailed(String(what)); },
    onExit: function(status) {
        if (status !== 0) {
            tell("The game has stopped.");
        }
    },
};

// A page opened as a file (after unzipping it, say) cannot load the game's data: browsers load
// such files only from a web server. That is the reason to give, not the runtime's.
if (location.protocol === "file:") {
    gameFailed("a browser loads the game's files only from a web server, not from a folder." +
               " Serve this folder, e.g. with: python3 -m http.server 8000 (then open" +
               " http://localhost:8000/)");
}

// The page as an app that plays offline (sw.js). A new edition's worker waits until a page whose
// player has not yet touched a key, a button or a pad lets it take over; that page loads again at
// once, all of it the new edition's. A page that is being played is never reloaded, even when
// another tab lets the new edition take over meanwhile: it plays on with what it loaded and says
// that a new version is ready, for its next opening.
// Without a worker (not a secure context, say) the page plays as long as it is online.
if ("serviceWorker" in navigator && location.protocol !== "file:") {
    const workers = navigator.serviceWorker;
    let servedByOne = workers.controller !== null;
    let played = false;
    let takingOver = false;
    for (const kind of ["keydown", "pointerdown", "gamepadconnected"]) {
        window.addEventListener(kind, function() { played = true; }, {capture: true, once: true});
    }
    const sayReady = function() {
        note.textContent = "A new version of ZOBRIK is ready: it plays when you reload this page.";
    };
    const offer = function(worker) {
        if (worker === null || workers.controller === null || takingOver) {
            return;  // none waits, or a first visit: the worker takes this page as it starts
        }
        if (played) {
            sayReady();
            return;
        }
        takingOver = true;
        worker.postMessage("take over");
    };
    workers.addEventListener("controllerchange", function() {
        if (takingOver) {
            location.reload();
        } else if (servedByOne) {
            sayReady();  // another page let it take over; this one plays on as it is
        }
        servedByOne = true;  // a first visit's page, taken by the worker it installed
    });
    workers.register("sw.js").then(function(registration) {
        offer(registration.waiting);
        registration.addEventListener("updatefound", function() {
            const worker = registration.installing;
            worker.addEventListener("statechange", function() {
                if (worker.state === "installed") {
                    offer(worker);
                }
            });
        });
    }).catch(function() {});
}

// The record lives in the browser's storage, which the browser may clear when it runs short
// unless the page asks to keep it. A refusal changes nothing else.
if (navigator.storage && navigator.storage.persist) {
    navigator.storage.persist().catch(function() {});
}

// A file the page could not load (the packed images and font) fails outside the runtime.
window.addEventListener("error", function(event) {
    gameFailed(event.message.replace(/^Uncaught (Error: )?/, ""));
});
window.addEventListener("unhandledrejection", function(event) { gameFailed(String(event.reason)); });

window.addEventListener("keydown", function(event) {
    if (event.key.startsWith("Arrow")) {
        event.preventDefault();
    }
});
document.addEventListener("mousedown", function() { canvas.focus(); });


// The touch buttons press the arrow keys: a touch makes its key's request once, at the touch, as
// a key press does, and holding makes no more. The game takes the keys that reach its canvas.
const KEY_CODES = {ArrowLeft: 37, ArrowUp: 38, ArrowRight: 39, ArrowDown: 40};
for (const button of document.querySelectorAll("#touch button")) {
    button.addEventListener("pointerdown", function(event) {
        event.preventDefault();
        const key = button.dataset.key;
        for (const type of ["keydown", "keyup"]) {
            canvas.dispatchEvent(new KeyboardEvent(type, {key: key, code: key,
                                                          keyCode: KEY_CODES[key],
                                                          which: KEY_CODES[key], bubbles: true}));
        }
    });
}
document.addEventListener("contextmenu", function(event) {
    if (matchMedia("(pointer: coarse)").matches) {
        event.preventDefault();  // a long press opens no menu
    }
});
canvas.focus();
