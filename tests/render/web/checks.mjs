// What the browser tests share: named checks that each add an "ok" or a
// "FAIL" line to `results` and set the exit code on a failure, so one run
// reports every check.
export const results = [];

export async function check(name, fn) {
  try {
    await fn();
    results.push(`ok   ${name}`);
  } catch (e) {
    results.push(`FAIL ${name}: ${e.message.split('\n')[0]}`);
    process.exitCode = 1;
  }
}
