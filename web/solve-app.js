// The saved solving page's one script: the solving view and what the page around it does. The
// build assembles it (cmake/pages.cmake) and names it by its digest in the page's security policy.
(function () {
"use strict";
/*@include board.js*/
/*@include solve-logic.js*/
/*@include solve.js*/
/*@include solve-file.js*/
})();
