// The records that the preview, the print page and the saves all take, made in one place: the
// versions as the last build made them, with the options that reach them at once: the title, the
// word list and the solution, the name line, the words' points, the hidden level, large print and the sheets to
// a page (those two only where the boards allow them; the controller says where).
import { setHideLevel, setNameLine, withPoints } from "../engine/index.js";

// built: { versions: the build's records, pointed: the words typed with points, shown text ->
// pointed text }. options: buildOptions() as the records are to show them. New records; the
// built ones stay as they are.
export function present(built, options) {
  const records = built.versions.map((v) => ({
    ...v, title: String(options.title).trim(), showList: options.showList, solution: options.solution,
  }));
  withPoints(records, built.pointed, options.keepPoints);
  setHideLevel(records, options.hideLevel);
  for (const p of records) setNameLine(p, options.nameLine);
  for (const p of records) {
    if (options.large) p.large = true;
    else delete p.large;
    if (options.perPage === 1) delete p.perPage;
    else p.perPage = options.perPage;
  }
  return records;
}
