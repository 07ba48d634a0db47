// Long work done in slices of a few milliseconds, the browser let in between
// them to handle its events and draw its frames, so that a replay of a long
// link or a long run never holds the page. Work that fits in one slice is
// done without a turn of the browser, within the task that asked for it.

export const kSlice = 8;  // ms of work before the browser is let in

// Resolves once the browser has had its turn: its events handled and a
// frame drawn if one is due (a message, unlike a timer, is not delayed when
// many are posted in a row).
export const browsersTurn = () => new Promise((resolve) => {
  const channel = new MessageChannel();
  channel.port1.onmessage = () => {
    channel.port1.close();
    resolve();
  };
  channel.port2.postMessage(0);
});

// A lane of work where each job replaces the one before: a replay started
// while another runs makes the same structure again from empty, so the
// older one must do no more. `show(text)` puts the line that says how far
// a job has gone on the page at each turn of the browser, and `show(null)`
// takes it away once no job is under way.
export function makeLane(show) {
  let latest = 0;       // the number of the job under way, or of the last one
  let busy = false;     // a job is under way, its work not all done
  let shown = false;    // a line of progress is on the page
  const hide = () => {
    if (shown) {
      shown = false;
      show(null);
    }
  };
  return {
    // Calls work(index) for each index from 0 to count - 1, and at each
    // turn shows what progress(done) says of the first `done`. Resolves once
    // all are done; a job replaced meanwhile never resolves, so that what
    // waits on it (the drawing of a state no longer wanted) never runs.
    run(count, work, progress) {
      latest += 1;
      const job = latest;
      busy = true;
      return new Promise((resolve) => {
        const slice = (from) => {
          const start = performance.now();
          // At least one piece a slice, however late the slice began (a
          // loaded machine can take the 8 ms before the first), so that each
          // turn goes forward and progress is said of a piece done.
          let index = from;
          while (index < count) {
            work(index);
            index += 1;
            if (performance.now() - start >= kSlice) {
              break;
            }
          }
          if (index === count) {
            busy = false;
            hide();
            resolve();
            return;
          }
          shown = true;
          show(progress(index));
          browsersTurn().then(() => job === latest && slice(index));
        };
        slice(0);
      });
    },
    // Drops the job under way, if any, as a new one would replace it.
    stop() {
      latest += 1;
      busy = false;
      hide();
    },
    busy: () => busy,
  };
}
