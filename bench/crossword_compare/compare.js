// Lays out the word lists of our stages with crossword-layout-generator and compares its
// boards with ours: density (letter cells over our N x N board, over its own bounding box for
// the package), crossings per word, and how many of the offered words each board holds.
//
//   node compare.js lists.json [path/to/stagegen]
//
// lists.json comes from `stagegen ... --export-lists lists.json`. With the stagegen program
// given, each list is also laid out again by our placer alone (`stagegen --list`), so both
// programs get exactly the same words and nothing else.
'use strict';

const fs = require('fs');
const os = require('os');
const pathModule = require('path');
const { execFileSync } = require('child_process');
const { generateLayout: packageLayout } = require('crossword-layout-generator');

// The package prints its working notes to the console; keep the report readable.
function generateLayout(input) {
  const log = console.log;
  console.log = () => {};
  try {
    return packageLayout(input);
  } finally {
    console.log = log;
  }
}

function ourLayout(stagegen, words, side) {
  const file = pathModule.join(os.tmpdir(), `lexigrove_list_${process.pid}.txt`);
  fs.writeFileSync(file, words.join('\n') + '\n');
  try {
    return JSON.parse(execFileSync(stagegen, ['--list', file, '--side', String(side)], { encoding: 'utf8' }));
  } finally {
    fs.unlinkSync(file);
  }
}

function measure(layout) {
  const placed = layout.result.filter((w) => w.orientation === 'across' || w.orientation === 'down');
  const across = new Set();
  const down = new Set();
  for (const word of placed) {
    for (let k = 0; k < word.answer.length; k++) {
      const x = word.startx - 1 + (word.orientation === 'across' ? k : 0);
      const y = word.starty - 1 + (word.orientation === 'down' ? k : 0);
      (word.orientation === 'across' ? across : down).add(`${x},${y}`);
    }
  }
  let crossings = 0;
  for (const cell of across) if (down.has(cell)) crossings++;
  let letterCells = 0;
  for (const row of layout.table) for (const cell of row) if (cell !== '-') letterCells++;
  return {
    placed: placed.length,
    rows: layout.rows,
    cols: layout.cols,
    density: letterCells / (layout.rows * layout.cols),
    crossingsPerWord: placed.length ? (2 * crossings) / placed.length : 0,
  };
}

function main() {
  const path = process.argv[2];
  if (!path) {
    console.error('usage: node compare.js lists.json');
    process.exit(2);
  }
  const lists = JSON.parse(fs.readFileSync(path, 'utf8'));
  const stagegen = process.argv[3];
  const alone = { density: 0, crossings: 0, placed: 0 };
  const sum = { oursDensity: 0, oursCrossings: 0, theirsDensity: 0, theirsCrossings: 0, theirsPlaced: 0, offered: 0 };
  const bySide = {};
  console.log('stage  N  words | ours: density crossings/word | package: placed  box    density crossings/word');
  for (const stage of lists) {
    const input = stage.words.map((answer) => ({ clue: '', answer: answer.toLowerCase() }));
    const theirs = measure(generateLayout(input));
    if (stagegen) {
      const ours = ourLayout(stagegen, stage.words, stage.side);
      alone.density += ours.density;
      alone.crossings += ours.crossingsPerWord;
      alone.placed += ours.placed;
    }
    sum.oursDensity += stage.density;
    sum.oursCrossings += stage.crossingsPerWord;
    sum.theirsDensity += theirs.density;
    sum.theirsCrossings += theirs.crossingsPerWord;
    sum.theirsPlaced += theirs.placed;
    sum.offered += stage.words.length;
    const side = (bySide[stage.side] = bySide[stage.side] || { n: 0, ours: 0, theirs: 0 });
    side.n++;
    side.ours += stage.density;
    side.theirs += theirs.density;
    console.log(
      `${String(stage.stage).padStart(5)} ${String(stage.side).padStart(2)} ${String(stage.words.length).padStart(6)} |` +
        `       ${stage.density.toFixed(3)}   ${stage.crossingsPerWord.toFixed(2)}          |` +
        `   ${String(theirs.placed).padStart(6)}  ${`${theirs.rows}x${theirs.cols}`.padStart(5)}   ${theirs.density.toFixed(3)}   ${theirs.crossingsPerWord.toFixed(2)}`
    );
  }
  const n = lists.length;
  console.log(`\n${n} word lists, ${sum.offered} words offered`);
  console.log(`ours:    mean density ${(sum.oursDensity / n).toFixed(3)} on N x N, ` +
    `${(sum.oursCrossings / n).toFixed(2)} crossings per word, every word placed`);
  console.log(`package: mean density ${(sum.theirsDensity / n).toFixed(3)} on its bounding box, ` +
    `${(sum.theirsCrossings / n).toFixed(2)} crossings per word, ${sum.theirsPlaced} of ${sum.offered} words placed`);
  if (stagegen) {
    console.log(`ours, placer alone on the same lists: mean density ${(alone.density / n).toFixed(3)} on N x N, ` +
      `${(alone.crossings / n).toFixed(2)} crossings per word, ${alone.placed} of ${sum.offered} words placed`);
  }
  for (const [side, s] of Object.entries(bySide)) {
    console.log(`  N=${side}: ours ${(s.ours / s.n).toFixed(3)}, package ${(s.theirs / s.n).toFixed(3)} (${s.n} lists)`);
  }
}

main();
