// The saved solving page's one script: the solving view and what the page around it does. The
// build bundles it (cmake/pages.cmake) and names it by its digest in the page's security policy.
import { startPage } from "./file.js";

startPage();
