// The studio page's script, and the one place where its parts come together: the builds draw
// from the page's own random source, the preview watches its stage, the form and the buttons are
// wired up, and the page starts.
import "../sheet/globals.js";
import { studio } from "./state.js";
import { watchStage } from "./preview.js";
import { wireForm } from "./wire-form.js";
import { wireActions } from "./wire-actions.js";
import { startUp } from "./start-up.js";

studio.random = Math.random;
watchStage();
wireForm();
wireActions();
startUp();
