// What the browser tests share: named checks that each add an "ok" or a
// "FAIL" line to `results` and set the exit code on a failure, so one run
// reports every check. Each line ends with the seconds since the check
// before it ended, so a slow step shows where the run spends its time.
export const results = [];
let lastEnd = performance.now();

export async function check(name, fn) {
  const took = () => {
    const now = performance.now();
    const s = ((now - lastEnd) / 1000).toFixed(1);
    lastEnd = now;
    return `(${s} s)`;
  };
  try {
    await fn();
    results.push(`ok   ${name} ${took()}`);
  } catch (e) {
    results.push(`FAIL ${name}: ${e.message.split('\n')[0]} ${took()}`);
    process.exitCode = 1;
  }
}
