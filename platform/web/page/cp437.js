// Code page 437 as Unicode: what a PC's text screen shows for each byte.
const kLow = ' ☺☻♥♦♣♠•◘○◙♂♀♪♫☼►◄↕‼¶§▬↨↑↓→←∟↔▲▼';
const kHigh =
  'ÇüéâäàåçêëèïîìÄÅÉæÆôöòûùÿÖÜ¢£¥₧ƒáíóúñÑªº¿⌐¬½¼¡«»' +
  '░▒▓│┤╡╢╖╕╣║╗╝╜╛┐└┴┬├─┼╞╟╚╔╩╦╠═╬╧╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀' +
  'αßΓπΣσµτΦΘΩδ∞φε∩≡±≥≤⌠⌡÷≈°∙·√ⁿ²■\u00a0';

export const kCp437 = Array.from({length: 256}, (_, code) => {
  if (code < 0x20) return kLow[code];
  if (code < 0x7f) return String.fromCharCode(code);
  if (code === 0x7f) return '⌂';
  return kHigh[code - 0x80];
});
