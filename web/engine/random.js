// The draws of a build, from the random source it is handed: every function of the engine that
// draws takes that source as its first parameter (the studio page hands in the browser's own,
// unseeded; the tests and benchmarks a seeded one).

// A whole number from 0 to k - 1.
export function rnd(random, k) {
  return Math.floor(random() * k);
}

// Fisher–Yates from the end, in place; returns a.
export function shuffle(random, a) {
  for (let i = a.length - 1; i > 0; i--) {
    const j = rnd(random, i + 1);
    const t = a[i];
    a[i] = a[j];
    a[j] = t;
  }
  return a;
}
