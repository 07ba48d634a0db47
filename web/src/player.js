// The player of an operation's steps, as a plain record: the frames the
// modules recorded, the one shown, whether they play and how fast. What a
// key or a button asks of it is worked out here, away from the page, so node
// tests it alone; player_view.js shows it.

export const speeds = [2000, 1200, 700, 400, 200, 100];  // ms per frame while playing

// No frames yet, paused (`playing` is the timer while they play), at the
// third speed. `through`, while a play goes on past the operation's last
// frame to the next operation's steps, lists those and answers true, or
// false when there are none.
export function makePlayer() {
  return { frames: [], frame: 0, playing: null, speed: 2, through: null };
}

// The frame a move goes to: 'first', 'back', 'forward' or 'last', or a
// frame's index; always one of the frames (0 when there are none).
export function frameAfter(player, move) {
  const last = player.frames.length - 1;
  const wanted = { first: 0, back: player.frame - 1, forward: player.frame + 1, last }[move] ?? move;
  return Math.max(0, Math.min(wanted, last));
}

export const atLast = (player) => player.frame >= player.frames.length - 1;

// One speed faster (`step` 1) or slower (-1), as far as there are speeds.
export function changeSpeed(player, step) {
  player.speed = Math.max(0, Math.min(speeds.length - 1, player.speed + step));
}

export const speedText = (player) => `${(1000 / speeds[player.speed]).toFixed(1)} steps a second`;

export function statusText(player) {
  const count = player.frames.length;
  return `Step ${player.frame + 1} of ${count}: ${player.frames[player.frame].caption}.`;
}

// What the status says while a large structure's steps wait to be asked for.
export function waitingText(player) {
  const count = player.frames.length;
  return `${count} ${count === 1 ? 'step' : 'steps'}: press space, an arrow key or a step below to see ${count === 1 ? 'it' : 'them'}.`;
}

// What each of the player's keys does: a move, 'play' (play or pause), or a
// change of speed.
export const keys = {
  ' ': 'play',
  ArrowRight: 'forward',
  ArrowLeft: 'back',
  Home: 'first',
  End: 'last',
  '+': 'faster',
  '=': 'faster',
  '-': 'slower',
};
