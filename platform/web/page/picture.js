// The picture on the page: a canvas of the mode's own size that takes only the rows
// that changed, enlarged by the browser to the 4:3 screen on the border colour where
// the program lays it out (as in the window). At a whole-number scale the browser
// enlarges it with sharp pixels alone; at others a canvas a whole number of times the
// mode's size takes the same rows with sharp pixels and the browser smooths that to
// the last size.
import {kScreenUnit} from './page_tables.js';

export class Picture {
  constructor(stage, canvas) {
    this.stage = stage;
    this.frame = canvas; // the mode's pixels, one for one
    this.frameContext = canvas.getContext('2d', {alpha: false});
    this.prescaled = document.createElement('canvas');
    this.prescaled.className = 'prescaled';
    this.prescaled.style.position = 'absolute';
    this.prescaled.hidden = true;
    for (const name of ['role', 'aria-label']) this.prescaled.setAttribute(name, canvas.getAttribute(name));
    stage.appendChild(this.prescaled);
    this.prescaledContext = null;
    this.layout = null;
    this.borderKey = '';
  }

  // The stage's size in device pixels, or null while it is hidden.
  // Zoomed, the picture takes the stage's whole height and is panned across it (a
  // phone held upright); the stage is laid out as if it were that wide.
  stageSize() {
    if (this.stage.hidden) return null;
    const ratio = window.devicePixelRatio || 1;
    const box = this.stage.getBoundingClientRect();
    const width = this.zoomed ?
      Math.max(box.width, (box.height * kScreenUnit.width) / kScreenUnit.height) : box.width;
    return {width: Math.round(width * ratio), height: Math.round(box.height * ratio)};
  }

  zoom(zoomed) {
    this.zoomed = zoomed;
    this.stage.classList.toggle('zoomed', zoomed);
  }

  present(pixels, width, height, firstRow, rowCount, border) {
    if (this.frame.width !== width || this.frame.height !== height) {
      this.frame.width = width;
      this.frame.height = height;
      this.layout = null; // the program lays the new size out next
      firstRow = 0;
      rowCount = height;
    }
    const borderKey = border.join(',');
    if (borderKey !== this.borderKey) {
      this.borderKey = borderKey;
      this.stage.style.backgroundColor = `rgb(${borderKey})`;
    }
    if (rowCount <= 0) return;
    const band = pixels.subarray(firstRow * width * 4, (firstRow + rowCount) * width * 4);
    this.frameContext.putImageData(new ImageData(band, width, rowCount), 0, firstRow);
    if (this.layout && !this.prescaled.hidden) this.copyPrescaled(firstRow, rowCount);
  }

  // Rows of the mode's canvas into the sharp enlargement.
  copyPrescaled(firstRow, rowCount) {
    const {prescaleX, prescaleY} = this.layout;
    const width = this.frame.width;
    this.prescaledContext.drawImage(this.frame, 0, firstRow, width, rowCount, 0,
                                    firstRow * prescaleY, width * prescaleX, rowCount * prescaleY);
  }

  // Sizes and places the shown canvas as the program laid it out: {x, y, w, h} in
  // the stage's device pixels, the sharp prescale each way, and whether that alone
  // gives the size (whole).
  place(layout) {
    this.layout = layout;
    const ratio = window.devicePixelRatio || 1;
    const width = this.frame.width;
    const height = this.frame.height;
    const sharpStep = !layout.whole && (layout.prescaleX > 1 || layout.prescaleY > 1);
    const shown = sharpStep ? this.prescaled : this.frame;
    this.frame.hidden = sharpStep;
    this.prescaled.hidden = !sharpStep;
    this.frame.classList.toggle('pixelated', layout.whole);
    if (sharpStep) {
      const pw = width * layout.prescaleX;
      const ph = height * layout.prescaleY;
      if (this.prescaled.width !== pw || this.prescaled.height !== ph) {
        this.prescaled.width = pw;
        this.prescaled.height = ph;
      }
      this.prescaledContext = this.prescaled.getContext('2d', {alpha: false});
      this.prescaledContext.imageSmoothingEnabled = false;
      this.copyPrescaled(0, height);
    }
    Object.assign(shown.style, {left: `${layout.x / ratio}px`, top: `${layout.y / ratio}px`,
                                width: `${layout.w / ratio}px`, height: `${layout.h / ratio}px`});
  }

  // The mode's pixels as a PNG, as the window saves its shots.
  shot() {
    return new Promise((resolve) => this.frame.toBlob(resolve, 'image/png'));
  }
}
