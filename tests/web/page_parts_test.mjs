// The page's parts that need no browser, checked in Node: which keys a console
// question offers to fingers.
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
