// The benchmarks' command line: flags (--quick) and options with a value (--runs=N, --json=FILE).
export const args = process.argv.slice(2);

// The value of --name=value, or the fallback when it is not given.
export const option = (name, fallback) => args.find((a) => a.startsWith(`--${name}=`))?.split("=")[1] ?? fallback;

// Whether --name is given.
export const flag = (name) => args.includes(`--${name}`);
