// What the solving view says: the count, the notes as a word is found or missed, the help line
// and the hidden message's question.
export const SOLVE_TEXT = {
  count: (found, all) => (found === 1 ? "נמצאה מילה אחת" : "נמצאו " + found) + " מתוך " + all,
  found: (word) => "מצאתם את המילה " + word + ".",
  foundClue: (clue, word) => "מצאתם: " + clue + " — " + word + ".",
  miss: "אין כאן מילה מהרשימה.",
  start: "התחלתם לסמן. עברו לאות האחרונה ולחצו שוב על Enter או על רווח.",
  cancel: "הסימון בוטל.",
  hint: "רמז: האות הראשונה של מילה שעוד לא מצאתם מהבהבת בלוח.",
  done: "כל הכבוד! מצאתם את כל המילים.",
  help: "גוררים מהאות הראשונה של מילה עד האחרונה, או מקישים על האות הראשונה ואחר כך על האחרונה.",
  // Only where there is a keyboard: a phone or a touch board has none.
  keys: " במקלדת: החיצים מזיזים את הסמן, ו־Enter או רווח מתחילים ומסיימים סימון.",
  ask: "האותיות שנשארו בלוח, מימין לשמאל ומלמעלה למטה, יוצרות משפט. קראו אותו!",
  askFirst: (m) => (m === 1
    ? "האות הראשונה שנשארה בלוח, מימין לשמאל ומלמעלה למטה, היא המסר הנסתר. קראו אותה!"
    : "ה־" + m + " האותיות הראשונות שנשארו בלוח, מימין לשמאל ומלמעלה למטה, יוצרות משפט. קראו אותו!"),
};
