// The scripts that node runs (the tests, the tools and the page's modules the
// tests import) use nothing newer than the oldest Node in package.json's
// engines: the checks read that range and know in which version each API and
// piece of syntax arrived.
import n from 'eslint-plugin-n';

export default [
  // The programs' stream library is emscripten's to read: its {{{ }}} are
  // filled in from the C library's layouts before it is JavaScript.
  { ignores: ['programs/terminal_streams.js'] },
  {
    files: ['tests/**/*.mjs', 'tools/**/*.mjs', 'src/**/*.js', 'eslint.config.js'],
    plugins: { n },
    languageOptions: { ecmaVersion: 'latest', sourceType: 'module' },
    rules: {
      'n/no-unsupported-features/es-syntax': 'error',
      'n/no-unsupported-features/es-builtins': 'error',
      // node:test is marked experimental until Node 20, yet its test,
      // describe, before and after are there from Node 18.8 on and are all
      // the tests use.
      'n/no-unsupported-features/node-builtins': ['error', {
        ignores: ['test', 'test.describe', 'test.before', 'test.after'],
      }],
    },
  },
];
