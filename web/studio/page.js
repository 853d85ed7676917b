// What the program writes into the studio page: the build puts in the emblem, and the program,
// when it serves the page, its token for this run and the maker's credit line. Those two stand in
// the page's data block, outside the scripts, so that the scripts keep the digests that the page's
// security policy names.
const run = JSON.parse(document.getElementById("run").textContent);
export const TOKEN = run.token;
export const EMBLEM = "__EMBLEM__";
export const CREDIT = run.credit;
