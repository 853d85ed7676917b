// Lists as teachers paste them into the word box, each with the words it must give (the shown
// texts, in order) and the note on what was taken out of it, if any. The Node test reads them with
// parseWords and makePuzzle (pasted-lists.test.mjs); the browser test pastes the same lists into
// the studio and reads the printed list and the board's rings (tests/e2e/studio-pasted-lists.test.mjs).
// Not a test file itself.
export const NUMBERS_NOTE = "הוסרו מספרי השורות מהרשימה.";
export const BULLETS_NOTE = "הוסרו התבליטים מהרשימה.";

// [what she pasted, text, words, the marker note or null]
export const PASTED = [
  ["Word numbering, digits and a tab", "1.\tכלב\n2.\tחתול\n3.\tסוס\n4.\tפרה", ["כלב", "חתול", "סוס", "פרה"], NUMBERS_NOTE],
  ["Word numbering, Hebrew letters", "א.\tגמל\nב.\tסוס\nג.\tפרה\nד.\tכבש", ["גמל", "סוס", "פרה", "כבש"], NUMBERS_NOTE],
  ["numbers typed, 1) and (1) and 10.", "1) ירח\n(2) שמש\n10. כוכב\n11.שביט", ["ירח", "שמש", "כוכב", "שביט"], NUMBERS_NOTE],
  ["Hebrew letters with a parenthesis, phrases", "א) ראש השנה\nב) יום כיפור\nג) סוכות", ["ראש השנה", "יום כיפור", "סוכות"], NUMBERS_NOTE],
  ["Word bullets and a tab", "•\tתפוח\n•\tבננה\n•\tענבים", ["תפוח", "בננה", "ענבים"], BULLETS_NOTE],
  ["bullets of every kind", "·\tאגס\n▪ שזיף\n◦ תמר\n- תות\n– זית\n— רימון\n* מנגו\n> אבטיח",
    ["אגס", "שזיף", "תמר", "תות", "זית", "רימון", "מנגו", "אבטיח"], BULLETS_NOTE],
  ["a row of a Word or Excel table", "כלב\tחתול\tסוס", ["כלב", "חתול", "סוס"], null],
  ["a table with a number column", "1\tאריה\n2\tנמר\n3\tפיל", ["אריה", "נמר", "פיל"], NUMBERS_NOTE],
  ["mixed: most lines numbered, one not", "1. אדום\n2. כחול\nירוק\n3. צהוב", ["אדום", "כחול", "ירוק", "צהוב"], NUMBERS_NOTE],
  ["English beside Hebrew", "dog\nכלב\nApple\nתפוח\nUSA", ["כלב", "תפוח"], null],
  ["digits inside a Hebrew entry", "7 גמדים\nשלגיה", ["7 גמדים", "שלגיה"], null],
  ["a maqaf and a hyphen", "ארץ־ישראל\nבית-ספר\nירושלים", ["ארץ־ישראל", "בית-ספר", "ירושלים"], null],
  // Lists that must not be touched.
  ["a phrase with א. inside it", "א. ב. של החיים\nמחברת\nעיפרון", ["א. ב. של החיים", "מחברת", "עיפרון"], null],
  ["one numbered line among words", "1. שלום\nבית\nספר", ["1. שלום", "בית", "ספר"], null],
  ["a single hyphenated entry", "-ים\nמלח\nחול", ["-ים", "מלח", "חול"], null],
  ["ב-12", "ב-12 בחודש\nחנוכה\nסביבון", ["ב-12 בחודש", "חנוכה", "סביבון"], null],
  ["a dash inside entries", "פתח-תקווה\nראשון-לציון", ["פתח-תקווה", "ראשון-לציון"], null],
];
