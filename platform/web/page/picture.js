// The picture on the page: a canvas of the mode's own size that takes only the rows
// that changed, enlarged by the browser to the 4:3 screen on the border colour, as
// the window lays it out (656x496 device pixels of screen and border to a unit).
// At a whole-number scale the browser enlarges it with sharp pixels alone; at others
// a canvas a whole number of times the mode's size takes the same rows with sharp
// pixels and the browser smooths that to the last size.
const kUnitWidth = 656;
const kUnitHeight = 496;
const kShownHeight = 480;

// Where the picture goes in a stage of this many device pixels, and how it is enlarged.
export function layOut(stageWidth, stageHeight, width, height) {
  const scale = Math.min(stageWidth / kUnitWidth, stageHeight / kUnitHeight);
  const h = Math.max(1, Math.round(kShownHeight * scale));
  const w = Math.max(1, Math.round((h * 4) / 3));
  const x = Math.floor((stageWidth - w) / 2);
  const y = Math.floor((stageHeight - h) / 2);
  const whole = w % width === 0 && h % height === 0;
  const prescaleX = whole ? 1 : Math.max(1, Math.floor(w / width));
  const prescaleY = whole ? 1 : Math.max(1, Math.floor(h / height));
  return {x, y, w, h, whole, prescaleX, prescaleY};
}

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
    new ResizeObserver(() => this.place()).observe(stage);
  }

  present(pixels, width, height, firstRow, rowCount, border) {
    if (this.frame.width !== width || this.frame.height !== height) {
      this.frame.width = width;
      this.frame.height = height;
      this.place();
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

  // Size and place the shown canvas for the stage's size and the mode.
  place() {
    if (this.stage.hidden || this.frame.width === 0) return;
    const ratio = window.devicePixelRatio || 1;
    const box = this.stage.getBoundingClientRect();
    const width = this.frame.width;
    const height = this.frame.height;
    const layout = layOut(Math.round(box.width * ratio), Math.round(box.height * ratio), width,
                          height);
    this.layout = layout;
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
