// The page's link to the program: the API calls, the keep-alive ping, and what the page
// says when the program has ended or has been started again behind an open window.
//
// It declares functions and the link's state and reads the product's name from the page; it starts
// nothing: the controller calls startPings(), handing it what to do when the program is back.
import { TOKEN } from "./page.js";
import { $, isolate, toast, hideToast } from "./view.js";

// Whether the last call found nobody at the address (the program has ended), and whether the
// program has refused the page's token. A new run of the program has a new token, so a
// refusal means that this page belongs to a run before it, for good.
let gone = false;
let stale = false;
// What the page does when the program answers again after a gap; set by startPings.
let whenBack = () => {};

const PRODUCT = document.getElementById("aboutTitle").textContent.trim();

const LINK_TEXT = {
  gone: "התוכנה נסגרה. כדי להמשיך, צריך לפתוח את " + PRODUCT + " שוב. מה שכתבתם לא יאבד.",
  stale: "התוכנה נפתחה מחדש, והדף הזה כבר לא מעודכן. צריך לטעון אותו מחדש, ומה שכתבתם לא יאבד.",
};

// A failure that the page reports itself: no answer at all, or a refused token. The
// browser's own error text (English, and meaningless to the user) never reaches the page.
function linkError(state) {
  const err = new Error(LINK_TEXT[state]);
  err.link = state;
  return err;
}

// One request to the program, as the page and the keep-alive worker (pinger) both send it.
function post(url, token, body) {
  return fetch(url, {
    method: "POST",
    headers: { "X-Token": token, "Content-Type": "application/json" },
    body,
  });
}

export async function call(path, body) {
  let reply;
  let text;
  try {
    reply = await post(path, TOKEN, body === undefined ? "{}" : JSON.stringify(body));
    text = await reply.text();
  } catch {
    throw lost("gone");
  }
  if (reply.status === 403) throw lost("stale");
  answered();
  if (reply.status < 200 || reply.status > 299) throw new Error(text.trim() || "שגיאה");
  try {
    return JSON.parse(text);
  } catch {
    throw new Error(UNREAD);
  }
}

// ---- the state of the link ---------------------------------------------

function linkState() {
  if (gone) return "gone";
  return stale ? "stale" : "ok";
}

// The message stays until the state changes: until the program answers again, or, when the
// page is stale, until it is reloaded. The × hides it; the next failed action shows it again.
function showLink() {
  const state = linkState();
  if (state === "ok") return;
  const reload = [{ text: "טעינה מחדש", gold: true, action: reloadPage }];
  toast(LINK_TEXT[state], true, state === "stale" ? reload : null, true);
  $("toast").dataset.link = state;
}

function setLink(nowGone, nowStale) {
  const before = linkState();
  gone = nowGone;
  stale = nowStale;
  const after = linkState();
  if (after === before) return;
  if (after !== "ok") {
    showLink();
    return;
  }
  if ($("toast").dataset.link) hideToast();
  whenBack();
}

function lost(state) {
  if (state === "gone") setLink(true, stale);
  else setLink(false, true);
  return linkError(linkState());
}

function answered() {
  setLink(false, stale);
}

// A reply of the program that the page cannot read.
export const UNREAD = "התוכנה החזירה תשובה שהדף לא הצליח לקרוא. נסו שוב.";

// The program's sentence before the path of the puzzles folder that it could not create.
const FOLDER_ERROR = "לא הצלחנו ליצור את התיקייה ";

// A failed print, save or open: the link's message, or the program's own text, with the path of
// a folder isolated from the sentence before it.
export function showCallError(err) {
  if (err.link) showLink();
  else if (err.message.startsWith(FOLDER_ERROR)) {
    toast([FOLDER_ERROR, isolate(err.message.slice(FOLDER_ERROR.length), "ltr")], true);
  } else toast(err.message, true);
}

// Reloading takes the new run's token with the page; the form's latest state is already in
// the browser's storage (saveDraft keeps it there until the program has it). A program that
// has ended again meanwhile is reported instead of reloading onto the browser's error page.
async function reloadPage() {
  try {
    await fetch("/", { method: "HEAD", cache: "no-store" });
  } catch {
    setLink(true, stale);
    return;
  }
  location.reload();
}

// ---- keep-alive --------------------------------------------------------

// The ping runs in a dedicated worker. Browsers slow the timers of a window left in the
// background to about one wake-up a minute after some minutes, which is longer than the
// program waits for a sign of life; a worker's timers are not slowed that way. The worker
// ends with the window, so closing it still ends the program. Its source is post() and pinger().
function pinger() {
  onmessage = (e) => {
    const { url, token } = e.data;
    const ping = () => post(url, token, "{}").then((r) => r.status, () => 0).then((status) => postMessage(status));
    setInterval(ping, 10000);
  };
}

function heard(status) {
  if (status === 0) lost("gone");
  else if (status === 403) lost("stale");
  else answered();
}

export function startPings(back) {
  whenBack = back;
  let worker = null;
  try {
    const source = URL.createObjectURL(new Blob([post + "\n(" + pinger + ")();\n"], { type: "text/javascript" }));
    worker = new Worker(source);
  } catch {
    worker = null;
  }
  if (worker) {
    worker.onmessage = (e) => heard(e.data);
    worker.postMessage({ url: new URL("/api/ping", location.href).href, token: TOKEN });
  } else {
    setInterval(() => {
      call("/api/ping").catch(() => {});
    }, 10000);
  }
  // A window brought back after a long time (a sleep, say) learns at once whether the
  // program is still there.
  document.addEventListener("visibilitychange", () => {
    if (document.visibilityState === "visible") call("/api/ping").catch(() => {});
  });
}
