// The studio page's script. The controller wires the page up and starts it when it loads.
import "../sheet/globals.js";
import "./controller.js";
