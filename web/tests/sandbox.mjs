// Whether chromium runs in its sandbox. It does wherever the sandbox can
// start: the kernel gives an ordinary user a user namespace, or chromium's
// SUID helper (Debian: chromium-sandbox) is installed. It runs without for
// root, whom chromium refuses to sandbox, and where neither way is open.
// STRUCTURES_CHROMIUM_SANDBOX=on or off forces the choice.

import { spawnSync } from 'node:child_process';
import fs from 'node:fs';

export const forceVariable = 'STRUCTURES_CHROMIUM_SANDBOX';
export const suidHelper = '/usr/lib/chromium/chrome-sandbox';

// Whether this user may make the namespaces chromium's sandbox makes (a user,
// a process and a network namespace), tried rather than guessed: containers,
// chroots and hardened kernels refuse them whatever the sysctls say.
export function userNamespacesWork() {
  const tried = spawnSync('unshare', ['--user', '--map-root-user', '--pid', '--net', '--fork', 'true'], { stdio: 'ignore' });
  return tried.error === undefined && tried.status === 0;
}

// The helper works only if it belongs to root and has its set-user-id bit.
export function suidHelperInstalled(file = suidHelper) {
  try {
    const { uid, mode } = fs.statSync(file);
    return uid === 0 && (mode & 0o4000) !== 0;
  } catch {
    return false;
  }
}

// {sandbox, reason}: the choice for a process of user `uid`; the probes are
// called only when the choice rests on them.
export function chooseSandbox({ forced, uid, userNamespaces = userNamespacesWork, helper = suidHelperInstalled }) {
  if (forced !== undefined && forced !== '') {
    if (forced !== 'on' && forced !== 'off') {
      throw new Error(`${forceVariable} is "${forced}": it takes on or off`);
    }
    return { sandbox: forced === 'on', reason: `${forceVariable}=${forced}` };
  }
  if (uid === 0) {
    return { sandbox: false, reason: 'chromium will not start its sandbox as root' };
  }
  if (userNamespaces()) {
    return { sandbox: true, reason: 'the kernel gives this user the namespaces it needs' };
  }
  if (helper()) {
    return { sandbox: true, reason: `the kernel refuses this user namespaces, and ${suidHelper} is installed` };
  }
  return {
    sandbox: false,
    reason: `the kernel refuses this user namespaces and no set-user-id helper is at ${suidHelper} (Debian: apt-get install chromium-sandbox)`,
  };
}
