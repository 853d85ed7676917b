// A pause, for the polling loops of the tests and benchmarks.
export function sleep(ms) { return new Promise((resolve) => setTimeout(resolve, ms)); }
