// Compares two pictures of one screen taken at different sizes: both are averaged down onto the
// same coarse grid, which forgives the scaling and the filtering of either renderer, and the
// grids are compared cell by cell.
import fs from 'node:fs';
import { PNG } from 'pngjs';

export function readPng(file) {
  return PNG.sync.read(fs.readFileSync(file));
}

// The picture as a cols x rows grid of mean RGB values.
function averaged(png, cols, rows) {
  const sums = new Float64Array(cols * rows * 4);
  for (let y = 0; y < png.height; ++y) {
    const row = Math.min(rows - 1, Math.floor(y * rows / png.height));
    for (let x = 0; x < png.width; ++x) {
      const cell = (row * cols + Math.min(cols - 1, Math.floor(x * cols / png.width))) * 4;
      const p = (y * png.width + x) * 4;
      sums[cell] += png.data[p];
      sums[cell + 1] += png.data[p + 1];
      sums[cell + 2] += png.data[p + 2];
      sums[cell + 3] += 1;
    }
  }
  const grid = new Float64Array(cols * rows * 3);
  for (let c = 0; c < cols * rows; ++c) {
    for (let k = 0; k < 3; ++k) grid[c * 3 + k] = sums[c * 4 + k] / sums[c * 4 + 3];
  }
  return grid;
}

// How far apart two pictures of one screen are: `mean` is the mean difference of a grid cell's
// colour (0-255, largest channel), `differing` the share of cells that differ by more than
// `cellLimit`, `where` the first such cells (column, row) for the failure message.
export function compareScaled(a, b, cols = 45, rows = 80, cellLimit = 40) {
  if (Math.abs(a.width / a.height - b.width / b.height) > 0.01) {
    return { mean: 255, differing: 1, where: [`shapes ${a.width}x${a.height} and ${b.width}x${b.height}`] };
  }
  const ga = averaged(a, cols, rows);
  const gb = averaged(b, cols, rows);
  let total = 0;
  let differing = 0;
  const where = [];
  for (let c = 0; c < cols * rows; ++c) {
    let d = 0;
    for (let k = 0; k < 3; ++k) d = Math.max(d, Math.abs(ga[c * 3 + k] - gb[c * 3 + k]));
    total += d;
    if (d > cellLimit) {
      ++differing;
      if (where.length < 10) where.push(`(${c % cols}, ${Math.floor(c / cols)}) by ${d.toFixed(0)}`);
    }
  }
  return { mean: total / (cols * rows), differing: differing / (cols * rows), where };
}
