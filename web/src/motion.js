// Whether the page moves: a node glides to its new place and a changed link
// fades in, unless the system asks for reduced motion, when each drawing
// shows its new state at once.

export const motionReduced = (window) => window.matchMedia?.('(prefers-reduced-motion: reduce)').matches ?? false;
