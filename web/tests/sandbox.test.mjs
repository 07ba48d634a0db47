// The choice of chromium's sandbox, from the user, the force variable and
// what the probes find; and the probe of the helper on files made here.

import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { describe, test } from 'node:test';

import { chooseSandbox, suidHelperInstalled } from './sandbox.mjs';

const never = () => assert.fail('a probe ran where the choice does not rest on it');

describe('chooseSandbox', () => {
  const cases = [
    { name: 'a user with namespaces gets the sandbox', uid: 1000, userNamespaces: () => true, helper: never, sandbox: true },
    { name: 'a user without namespaces gets it through the helper', uid: 1000, userNamespaces: () => false, helper: () => true, sandbox: true },
    { name: 'a user with neither goes without and is told the package', uid: 1000, userNamespaces: () => false, helper: () => false, sandbox: false, reason: /chromium-sandbox/ },
    { name: 'root goes without, whatever the kernel allows', uid: 0, userNamespaces: never, helper: never, sandbox: false, reason: /root/ },
    { name: 'forced on, even for root', forced: 'on', uid: 0, userNamespaces: never, helper: never, sandbox: true, reason: /=on/ },
    { name: 'forced off, even where it would work', forced: 'off', uid: 1000, userNamespaces: never, helper: never, sandbox: false, reason: /=off/ },
    { name: 'an empty variable forces nothing', forced: '', uid: 0, userNamespaces: never, helper: never, sandbox: false, reason: /root/ },
  ];
  for (const { name, sandbox, reason, ...given } of cases) {
    test(name, () => {
      const chosen = chooseSandbox(given);
      assert.equal(chosen.sandbox, sandbox);
      assert.match(chosen.reason, reason ?? /./);
    });
  }

  test('a value other than on or off is refused, not taken for either', () => {
    for (const forced of ['yes', '1', 'ON', 'no-sandbox']) {
      assert.throws(() => chooseSandbox({ forced, uid: 1000, userNamespaces: never, helper: never }),
        /STRUCTURES_CHROMIUM_SANDBOX is ".*": it takes on or off/);
    }
  });
});

test('the helper counts only with its set-user-id bit, and only if it belongs to root', () => {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'structures-sandbox-'));
  try {
    const helper = path.join(folder, 'chrome-sandbox');
    fs.writeFileSync(helper, '');
    fs.chmodSync(helper, 0o755);
    assert.equal(suidHelperInstalled(helper), false);
    fs.chmodSync(helper, 0o4755);
    assert.equal(suidHelperInstalled(helper), process.getuid() === 0);
    assert.equal(suidHelperInstalled(path.join(folder, 'missing')), false);
  } finally {
    fs.rmSync(folder, { recursive: true, force: true });
  }
});
