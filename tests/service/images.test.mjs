// The emblem and logo that the program carries inside it, as the page gets them.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { Sandbox, stop } from '../harness/program.mjs';

function embedded(page, type) {
  const match = new RegExp(`data:image/${type};base64,([A-Za-z0-9+/=]+)`).exec(page);
  assert.ok(match, `a ${type} image in the page`);
  return Buffer.from(match[1], 'base64');
}

// Width, height and whether the PNG has an alpha channel (colour types 4 and 6).
function pngInfo(bytes) {
  assert.deepEqual([...bytes.subarray(0, 8)], [137, 80, 78, 71, 13, 10, 26, 10], 'PNG signature');
  assert.equal(bytes.toString('latin1', 12, 16), 'IHDR');
  return { width: bytes.readUInt32BE(16), height: bytes.readUInt32BE(20), alpha: [4, 6].includes(bytes[25]) };
}

function webpInfo(bytes) {
  assert.equal(bytes.toString('latin1', 0, 4), 'RIFF');
  assert.equal(bytes.toString('latin1', 8, 12), 'WEBP');
  assert.equal(bytes.readUInt32LE(4) + 8, bytes.length, 'RIFF size');
  const chunk = bytes.toString('latin1', 12, 16);
  if (chunk === 'VP8X') {
    return {
      width: bytes.readUIntLE(24, 3) + 1,
      height: bytes.readUIntLE(27, 3) + 1,
      alpha: (bytes[20] & 0x10) !== 0,
    };
  }
  assert.equal(chunk, 'VP8L', 'a simple lossless file when there is no extended header');
  const bits = bytes.readUInt32LE(21);
  return { width: (bits & 0x3fff) + 1, height: ((bits >> 14) & 0x3fff) + 1, alpha: ((bits >> 28) & 1) === 1 };
}

test('the emblem is a 192×192 PNG and the logo an 800×762 WebP, both with alpha', async () => {
  const program = await new Sandbox().start();
  try {
    assert.deepEqual(pngInfo(embedded(program.page, 'png')), { width: 192, height: 192, alpha: true });
    assert.deepEqual(webpInfo(embedded(program.page, 'webp')), { width: 800, height: 762, alpha: true });
  } finally {
    await stop(program);
  }
});
