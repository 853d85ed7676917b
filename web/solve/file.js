// The saved solving page around the view: the puzzle from the page's data block, the version
// named by the link (file.html#ב׳) or picked from the list, and progress kept in the browser.
//
// It runs at load: it is the last part of the page's script.
import { puzzleKey } from "./logic.js";
import { mountSolver } from "./view.js";

// The version a link's fragment names, as the set writes its labels ("ב׳", "י״א"): typed with plain
// quotes for the Hebrew ones, without them ("#ג", "#יא"), or with the word "גרסה" before it; or a
// number (2). "" for no fragment, or one that cannot be read.
function linkedName(hash) {
  let wanted;
  try {
    wanted = decodeURIComponent(hash.replace(/^#/, ""));
  } catch {
    return "";
  }
  wanted = wanted.replace(/^גרסה\s*/, "").replace(/'/g, "\u05F3").replace(/"/g, "\u05F4").trim();
  // A Hebrew number without its marks takes them as a label has them: ג׳, י״א.
  if (/^[\u05D0-\u05EA]$/.test(wanted)) return wanted + "\u05F3";
  if (/^[\u05D0-\u05EA]{2,}$/.test(wanted)) return wanted.slice(0, -1) + "\u05F4" + wanted.slice(-1);
  return wanted;
}

// The index of the version that the fragment names; -1 for none, or for one the file does not hold.
function versionFrom(hash, versions) {
  const wanted = linkedName(hash);
  if (wanted === "") return -1;
  const byLabel = versions.findIndex((v) => typeof v.label === "string" && v.label === wanted);
  if (byLabel >= 0) return byLabel;
  const number = /^\d+$/.test(wanted) ? Number(wanted) : 0;
  return number >= 1 && number <= versions.length ? number - 1 : -1;
}

// Progress of one version, in the browser's storage for this page. A browser that keeps nothing
// (storage off, a private window) still lets the puzzle be solved.
function keptIn(p) {
  const key = "velorin-solve:" + puzzleKey(p);
  return {
    load() {
      try {
        return localStorage.getItem(key);
      } catch {
        return null;
      }
    },
    save(text) {
      try {
        localStorage.setItem(key, text);
      } catch {
        // Nothing kept; the page still works.
      }
    },
    clear() {
      try {
        localStorage.removeItem(key);
      } catch {
        // As above.
      }
    },
  };
}

export function startPage() {
  const data = JSON.parse(document.getElementById("puzzle").textContent);
  // Each grid row comes as one text, to keep the file small; the view reads a row's letters by
  // their index, from a text as from a list (every letter is one UTF-16 unit).
  const versions = Array.isArray(data) ? data : [data];
  const first = versions[0];
  document.title = first.title ? first.title : "תפזורת";
  // A link to a version that the file does not hold opens the list of those it does, saying so.
  const missing = () => (versionFrom(location.hash, versions) < 0 ? linkedName(location.hash) : "");
  const solver = mountSolver(document.getElementById("solver"), {
    versions,
    index: Math.max(0, versionFrom(location.hash, versions)),
    missing: missing(),
    storeFor: keptIn,
    onPick(i) {
      const label = versions[i].label;
      // The address names the version, so a reload or a copied link opens it again.
      try {
        if (typeof label === "string") history.replaceState(null, "", "#" + encodeURIComponent(label));
      } catch {
        // A browser that refuses it for files: the list still works.
      }
    },
  });
  addEventListener("hashchange", () => {
    const i = versionFrom(location.hash, versions);
    if (i >= 0) solver.show(i);
    else if (missing() !== "") solver.askVersion(missing());
  });
}
