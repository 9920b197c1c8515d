// The lint rules of every JavaScript file of ours: ESLint's recommended set (which
// has no-unused-vars and no-undef) in each file's own surroundings, so a name used
// but never declared, or declared and never used, fails the test command.
// tools/test.sh lint runs it from the source root, to which the patterns are relative.
import js from '@eslint/js';
import globals from 'globals';

// Unused arguments are kept where an interface hands them (event handlers, the
// module's imports); a leading underscore says an unused one is meant.
const unused = ['error', {args: 'after-used', argsIgnorePattern: '^_', caughtErrors: 'all',
                          caughtErrorsIgnorePattern: '^_'}];

export default [
  {ignores: ['**/node_modules/**', 'build*/**']},
  js.configs.recommended,
  {
    linterOptions: {reportUnusedDisableDirectives: 'error'},
    rules: {'no-unused-vars': unused},
  },
  // The page: modules loaded by the browser.
  {
    files: ['platform/web/page/**/*.js'],
    languageOptions: {sourceType: 'module', globals: globals.browser},
  },
  // The program's calls into the page, joined into the module by Emscripten's
  // linker: a plain script that sees the module's own names.
  {
    files: ['platform/web/page_library.js'],
    languageOptions: {
      sourceType: 'script',
      globals: {
        mergeInto: 'readonly', LibraryManager: 'readonly', Module: 'readonly',
        HEAPU8: 'readonly', HEAP32: 'readonly', HEAPF64: 'readonly', UTF8ToString: 'readonly',
        stringToUTF8: 'readonly', Asyncify: 'readonly', performance: 'readonly',
      },
    },
  },
  // The page's tests and figures run in Node and hand functions to the page they
  // drive, which run there: both sets of names.
  {
    files: ['tests/**/*.mjs', 'tools/**/*.{js,mjs}'],
    languageOptions: {sourceType: 'module', globals: {...globals.node, ...globals.browser}},
  },
];
