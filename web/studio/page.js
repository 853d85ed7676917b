// What the program writes into the studio page: the build puts in the emblem, and the program,
// when it serves the page, its token for this run and the maker's credit line.
export const TOKEN = "__TOKEN__";
export const EMBLEM = "__EMBLEM__";
export const CREDIT = __CREDITJSON__;
