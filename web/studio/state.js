// What the studio page holds while it runs, in one place that its parts share.
export const studio = {
  // The last build: { versions: its records, pointed: the words typed with points }.
  built: null,
  // The options the records on screen show (buildOptions() at the build, with what has reached
  // them since).
  shownOptions: null,
  // Those records (records.js), the versions in order (one for a single puzzle), and the one in
  // the preview.
  puzzles: null,
  shown: 0,
  // The preview's tab: "puzzle" or "answers".
  view: "puzzle",
  // The preview at the stage's whole width, the form folded away: a readable sheet in a small
  // window.
  zoomed: false,
  // What the builds draw from: the page's random source, handed in where the page starts.
  random: null,
};
