// Puzzle records to post and to print: valid ones, ways to spoil them, and
// small ones whose words are written into the grid at their places.
const LETTERS = 'אבגדהוזחטיכלמנסעפצקרשת';

export function grid(n, letter = (r, c) => LETTERS[(r * 7 + c) % LETTERS.length]) {
  return Array.from({ length: n }, (_, r) => Array.from({ length: n }, (_, c) => letter(r, c)));
}

export function puzzle(overrides = {}) {
  return {
    title: 'חיות הבית',
    level: 'medium',
    grid: grid(10),
    words: ['כלב', 'חתול'],
    places: [{ r: 0, c: 0, dr: 0, dc: 1, n: 3 }, { r: 1, c: 1, dr: 1, dc: 1, n: 4 }],
    showList: true,
    solution: false,
    ...overrides,
  };
}

// The same record (or set) as JSON text padded with spaces inside so that
// its closing brace (or bracket) is byte number `end` of the body.
export function endingAt(record, end) {
  const text = JSON.stringify(record);
  return text.slice(0, -1) + ' '.repeat(end - Buffer.byteLength(text)) + text.at(-1);
}

// Labels of versions as a class set names them.
export const LABELS = ['א׳', 'ב׳', 'ג׳', 'ד׳', 'ה׳', 'ו׳', 'ז׳', 'ח׳', 'ט׳', 'י׳', 'י״א', 'י״ב', 'י״ג', 'י״ד',
  'ט״ו', 'ט״ז', 'י״ז', 'י״ח', 'י״ט', 'כ׳', 'כ״א', 'כ״ב', 'כ״ג', 'כ״ד', 'כ״ה', 'כ״ו', 'כ״ז', 'כ״ח', 'כ״ט',
  'ל׳', 'ל״א', 'ל״ב', 'ל״ג', 'ל״ד', 'ל״ה', 'ל״ו', 'ל״ז', 'ל״ח', 'ל״ט', 'מ׳'];

// A class set: `versions` records of one level and size, each with its own
// letters and places for the same words, labelled in order.
export function classSet({ versions, n = 12, words = 6, title = 'חיות הבית', solution = true, ...more }) {
  return Array.from({ length: versions }, (_, v) => ({
    ...puzzle({
      title,
      grid: grid(n, (r, c) => LETTERS[(r * 7 + c * 3 + v * (r + 5 * c + 1)) % LETTERS.length]),
      words: Array.from({ length: words }, (_, i) => `מילה ${LETTERS[i % 22]}${LETTERS[(i + v) % 22]}`),
      places: Array.from({ length: words }, (_, i) => ({ r: (i + v) % n, c: 0, dr: 0, dc: 1, n: 2 + (i % (n - 1)) })),
      solution,
    }),
    label: LABELS[v],
    ...more,
  }));
}

// A record whose words stand in the grid at their places and every other
// cell holds a filler letter, so that rings and dimming can be checked
// exactly. words: [{ word, r, c, dr, dc }]; the letters of word go from
// (r, c) in steps (dr, dc).
export function makePuzzle({ n, words, title = 'חגי תשרי', level = 'medium',
  showList = true, solution = true }) {
  const letters = grid(n, (r, c) => LETTERS[(r * 7 + c * 3) % LETTERS.length]);
  const taken = new Map();
  const places = words.map(({ word, r, c, dr, dc }) => {
    const chars = [...word];
    chars.forEach((ch, k) => {
      const key = `${r + k * dr},${c + k * dc}`;
      if (taken.has(key) && taken.get(key) !== ch) throw new Error(`${word} clashes at ${key}`);
      taken.set(key, ch);
      letters[r + k * dr][c + k * dc] = ch;
    });
    return { r, c, dr, dc, n: chars.length };
  });
  return { title, level, grid: letters, words: words.map((w) => w.word), places, showList, solution };
}

// Cells covered by the places, as "r,c" keys.
export function coveredCells(record) {
  const cells = new Set();
  for (const { r, c, dr, dc, n } of record.places) {
    for (let k = 0; k < n; k++) cells.add(`${r + k * dr},${c + k * dc}`);
  }
  return cells;
}

// A 12×12 with a crossing pair, and a 20×20 of long words in all directions.
export const SMALL = makePuzzle({
  n: 12,
  words: [
    { word: 'שופר', r: 0, c: 0, dr: 0, dc: 1 },
    { word: 'סוכה', r: 2, c: 2, dr: 1, dc: 0 },
    { word: 'לולב', r: 2, c: 1, dr: 1, dc: 1 },
    { word: 'אתרוג', r: 11, c: 11, dr: 0, dc: -1 },
    { word: 'ראשהשנה', r: 5, c: 10, dr: 1, dc: -1 },
    { word: 'יוםכיפור', r: 0, c: 11, dr: 1, dc: 0 },
  ],
});

export const LARGE = makePuzzle({
  n: 20,
  title: 'מילים ארוכות מאוד לבדיקת שבירת שורות בכותרת התפזורת הגדולה',
  level: 'hard',
  words: [
    { word: 'התאחדותהסטודנטים', r: 0, c: 0, dr: 0, dc: 1 },
    { word: 'אוניברסיטאות', r: 2, c: 19, dr: 1, dc: 0 },
    { word: 'התרגשותעצומה', r: 19, c: 19, dr: -1, dc: -1 },
    { word: 'מנהיגותצעירה', r: 19, c: 0, dr: -1, dc: 1 },
    { word: 'פרלמנטריזם', r: 5, c: 2, dr: 0, dc: 1 },
    { word: 'קונסטיטוציה', r: 18, c: 16, dr: 0, dc: -1 },
    { word: 'ארכאולוגיה', r: 3, c: 1, dr: 1, dc: 0 },
    { word: 'סוציולוגיה', r: 7, c: 5, dr: 0, dc: 1 },
    { word: 'דמוקרטיה', r: 9, c: 3, dr: 1, dc: 1 },
    { word: 'טכנולוגיה', r: 14, c: 9, dr: 0, dc: 1 },
    { word: 'אסטרונומיה', r: 1, c: 3, dr: 0, dc: 1 },
    { word: 'פילוסופיה', r: 1, c: 17, dr: 1, dc: 0 },
  ],
});
