// The page's parts that need no browser, checked in Node: where the picture goes and
// how it is enlarged, and which keys a console question offers to fingers.
import {layOut} from '../../platform/web/page/picture.js';

export function pagePartsChecks(check) {
  // [stage, mode, what is expected]
  const layouts = [
    [[1312, 992], [640, 480], {x: 16, y: 16, w: 1280, h: 960, whole: true}],
    [[1312, 992], [320, 200], {x: 16, y: 16, w: 1280, h: 960, whole: false, prescaleX: 4, prescaleY: 4}],
    [[656, 496], [640, 480], {x: 8, y: 8, w: 640, h: 480, whole: true}],
    // Wider than 4:3: the picture is centred, its height sets the scale.
    [[1920, 1080], [640, 480], {x: 263, y: 17, w: 1393, h: 1045, whole: false, prescaleX: 2, prescaleY: 2}],
    [[1000, 700], [640, 480], {w: 903, h: 677, whole: false, prescaleX: 1, prescaleY: 1}],
    [[1170, 1000], [640, 480], {x: 14, y: 72, w: 1141, h: 856, whole: false, prescaleX: 1, prescaleY: 1}],
  ];
  for (const [[sw, sh], [mw, mh], want] of layouts) {
    const got = layOut(sw, sh, mw, mh);
    const ok = Object.entries(want).every(([k, v]) => got[k] === v);
    check(ok, `a ${mw}x${mh} mode in a ${sw}x${sh} stage: ${JSON.stringify(got)}`);
  }
}

export async function answerKeyChecks(check) {
  // touch_keys.js reads the window's media queries only when its class is made.
  const {answerKeys} = await import('../../platform/web/page/touch_keys.js');
  const questions = [
    ['So, with these facts in mind, do you want music? (Y/N)', 'KeyY KeyN'],
    ['Device (1-8): ', 'Digit1 Digit2 Digit3 Digit4 Digit5 Digit6 Digit7 Digit8'],
    ['IRQ (1-2): ', 'Digit1 Digit2'],
    ['Rate (1-9, C, H): ', 'Digit1 Digit2 Digit3 Digit4 Digit5 Digit6 Digit7 Digit8 Digit9 KeyC KeyH'],
    ['  1  4 kHz (low)   Rate (1-3): ', 'Digit1 Digit2 Digit3'],
    ['Sound: no audio device; playing silently.', ''],
  ];
  for (const [row, want] of questions) {
    const got = answerKeys(row).map(([, code]) => code).join(' ');
    check(got === want, `the question "${row.trim()}" offers ${want || 'no keys'} (${got})`);
  }
}
