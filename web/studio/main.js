// The studio page's script: the controller wires the page up and starts it, drawing its builds
// from the page's own random source.
import "../sheet/globals.js";
import { start } from "./controller.js";

start(Math.random);
