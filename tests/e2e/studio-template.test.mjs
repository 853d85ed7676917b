// The studio template, with its scripts and style pasted in as the build does, holds each
// placeholder exactly as often as the server fills it.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readWeb, withIncludes } from './lib/template.mjs';

const EXPECTED = {
  __TOKEN__: 1, __PAGECSS__: 1, __PAGEJS__: 1, __EMBLEM__: 4, __LOGO__: 2,
  __CREDITJSON__: 1, __TITLE__: 3, __VERSION__: 1, __PUZZLE__: 0,
};

const count = (text, key) => text.split(key).length - 1;

test('placeholders in the assembled studio page', () => {
  const page = withIncludes(readWeb('studio.html'));
  for (const [key, times] of Object.entries(EXPECTED)) assert.equal(count(page, key), times, key);
  assert.doesNotMatch(page, /^\s*\/\*@include [^*]+\*\/\s*$/m, 'a marker line left unpasted');
});

test('the pasted scripts and style bring no placeholder of their own', () => {
  for (const name of ['studio.css', 'words.js', 'engine.js', 'message.js', 'message-board.js', 'sets.js', 'warm-up.js', 'link.js', 'controller.js']) {
    const text = readWeb(name);
    for (const key of Object.keys(EXPECTED)) assert.equal(count(text, key), 0, `${key} in ${name}`);
  }
});
