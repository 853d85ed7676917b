// Valid puzzle records to post, and ways to spoil them.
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

// The same record as JSON text padded with spaces inside so that its
// closing brace is byte number `end` of the body.
export function endingAt(record, end) {
  const text = JSON.stringify(record);
  return text.slice(0, -1) + ' '.repeat(end - Buffer.byteLength(text)) + '}';
}
