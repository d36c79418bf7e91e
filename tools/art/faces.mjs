// Writes the face-avatar layers and the staff portraits as SVG text, one JSON
// object a line ({"name": "Face0.png", "svg": "..."}), for avatars.py to render.
//
// Every layer shares one 280 x 280 drawing of the avataaars set (Pablo Stanley,
// through @dicebear/avataaars), so any face, eyes, eyebrows, hair and facial hair
// stack into one face. The gloves are drawn in their own canvas near its top: the
// avatar view pushes the left glove down by half its height and the right one by
// six tenths, which brings them up in front of the chest in a boxer's guard, their
// cuffs running down out of the frame where the forearms would be.
import { base } from './node_modules/@dicebear/avataaars/lib/components/base.js';
import { clothing } from './node_modules/@dicebear/avataaars/lib/components/clothing.js';
import { eyebrows } from './node_modules/@dicebear/avataaars/lib/components/eyebrows.js';
import { eyes } from './node_modules/@dicebear/avataaars/lib/components/eyes.js';
import { facialHair } from './node_modules/@dicebear/avataaars/lib/components/facialHair.js';
import { mouth } from './node_modules/@dicebear/avataaars/lib/components/mouth.js';
import { nose } from './node_modules/@dicebear/avataaars/lib/components/nose.js';
import { top } from './node_modules/@dicebear/avataaars/lib/components/top.js';

const SIZE = 280;

// The same offsets the set's own base uses for each part, plus its centring shift.
const AT = {
  mouth: [78, 134], nose: [104, 122], eyes: [76, 90], eyebrows: [76, 82],
  top: [-1, 0], facialHair: [49, 72], clothing: [0, 170],
};

export const SKINS = ['#FFDBB4', '#EDB98A', '#D08B5B', '#AE5D29', '#8D4A26', '#614335'];
export const HAIR = {
  Black: '#2C1B18', Brown: '#724133', LightBrown: '#A55728', Red: '#C93305', Blonde: '#D6B370',
};
const EYES = ['default', 'squint', 'happy', 'side', 'surprised', 'wink'];
const BROWS = ['flatNatural', 'defaultNatural'];
// Hair numbers keep their meaning: 0 bald, 7 shaved, 5 afro, 8 long.
const TOPS = [null, 'theCaesar', 'shortFlat', 'theCaesarAndSidePart', 'shortWaved', 'fro', 'shortCurly',
  'shaved', 'dreads'];
// Facial hair: 0 none, 1 stubble, 2 moustache, 3 goatee, 4 full beard, 5 short beard,
// 6 handlebar moustache, 7 big beard.
const BEARDS = [null, 'stubble', 'moustacheFancy', 'goatee', 'beardMedium', 'beardLight', 'moustacheMagnum',
  'beardMajestic'];
export const GLOVES = ['#D62626', '#1E5AD2', '#28282C', '#ECECEC', '#E8B218', '#22A046', '#8232AA', '#FA6E14',
  '#EC5AA0', '#96A0AC'];

const none = {};
// The set's own centring shift, and a little headroom so the tallest hair (the afro) clears
// the top of a square portrait.
const svg = (body) =>
  `<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 ${SIZE} ${SIZE}" fill="none">` +
  `<g transform="translate(8 8)">${body}</g></svg>`;
const at = (part, body) => `<g transform="translate(${AT[part][0]} ${AT[part][1]})">${body}</g>`;

function darker(hex, t) {
  const n = parseInt(hex.slice(1), 16);
  const c = [(n >> 16) & 255, (n >> 8) & 255, n & 255].map((v) => Math.round(v * (1 - t)));
  return '#' + c.map((v) => v.toString(16).padStart(2, '0')).join('');
}

// ---- the face: head, neck and bare shoulders of a boxer, nose and mouth ----------------------

function torso(skin) {
  const shade = darker(skin, 0.22);
  // collarbones and chest, drawn as soft darker strokes like the set's own shading
  return `<path d="M92 226c14 6 28 8 40 6M172 226c-14 6-28 8-40 6" stroke="${shade}" stroke-width="3"
    stroke-linecap="round" opacity=".6"/>` +
    `<path d="M84 262c14 10 34 12 48 6M180 262c-14 10-34 12-48 6" stroke="${shade}" stroke-width="3.5"
    stroke-linecap="round" opacity=".55"/>` +
    `<path d="M132 240v36" stroke="${shade}" stroke-width="2.5" stroke-linecap="round" opacity=".45"/>`;
}

function face(i) {
  const skin = SKINS[i];
  const head = base.default(none, { skin });
  return svg(head + torso(skin) + at('nose', nose.default(none, {})) + at('mouth', mouth.serious(none, {})));
}

// ---- eyes, eyebrows, hair, facial hair --------------------------------------------------------

const eyeLayer = (i) => svg(at('eyes', eyes[EYES[i]](none, {})));

function browLayer(style, colour) {
  // The set draws its brows in black at part opacity; here they take the hair colour.
  const body = eyebrows[BROWS[style]](none, {}).replaceAll('fill="#000"', `fill="${darker(colour, 0.35)}"`);
  return svg(at('eyebrows', body));
}

function hairLayer(style, colour) {
  const name = TOPS[style];
  if (!name) return svg('');
  if (name === 'shaved') {
    // a buzz cut: the crop's shape, faint, so the scalp shows through
    return svg(`<g opacity=".38">${at('top', top.shortFlat(none, { hair: darker(colour, 0.1), hat: '#000' }))}</g>`);
  }
  return svg(at('top', top[name](none, { hair: colour, hat: '#000' })));
}

function goatee(colour) {
  return `<path d="M122 170c0-3 5-5 10-5s10 2 10 5v10c0 8-5 13-10 13s-10-5-10-13z" fill="${colour}"/>` +
    `<path d="M114 160c5-4 11-6 18-6s13 2 18 6c-5 2-11 3-18 3s-13-1-18-3z" fill="${colour}"/>`;
}

function beardLayer(style, colour) {
  const name = BEARDS[style];
  if (!name) return svg('');
  if (name === 'stubble')
    return svg(`<g opacity=".45">${at('facialHair', facialHair.beardLight(none, { facialHair: colour }))}</g>`);
  if (name === 'goatee') return svg(goatee(colour));
  return svg(at('facialHair', facialHair[name](none, { facialHair: colour })));
}

// ---- gloves -----------------------------------------------------------------------------------

// One glove in its own coordinates: the mitt's top-left near (0, 0), about 86 x 128
// with its cuff; the thumb on its left.
function glovePath(colour) {
  const shade = darker(colour, 0.28);
  const deep = darker(colour, 0.45);
  return `<path d="M14 96c-10-14-14-34-12-54C5 16 24 0 50 0s42 14 40 42c-1 22-6 40-14 54z" fill="${colour}"/>` +
    `<path d="M76 96c8-14 13-32 14-54 1-10-1-18-5-24 9 8 13 20 12 34-1 20-8 36-17 44z" fill="${shade}"/>` +
    `<path d="M2 54c-6 4-8 14-4 22 4 9 12 12 20 10l4-20c-6-2-12-6-20-12z" fill="${shade}"/>` +
    `<path d="M22 18c6-8 16-12 26-12" stroke="#fff" stroke-opacity=".45" stroke-width="6" stroke-linecap="round"/>` +
    `<path d="M12 92h66l2 14H10z" fill="#F5F5F5"/>` +
    `<path d="M10 106h70l4 34H6z" fill="${shade}"/>` +
    `<path d="M10 106h70v6H10z" fill="${deep}"/>` +
    `<path d="M26 94v10M38 94v10M50 94v10M62 94v10" stroke="${deep}" stroke-width="2.5"/>`;
}

function gloveLayer(colour, left) {
  // The left glove's canvas is pushed down by half the view and the right one by
  // six tenths, so the right glove is drawn 28 higher to sit level with the left.
  const y = left ? 34 : 6;
  const x = left ? 28 : 170;
  // the thumbs face in, towards the chin
  const flip = left ? ` translate(86 0) scale(-1 1)` : '';
  return `<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 ${SIZE} ${SIZE}" fill="none">` +
    `<g transform="translate(${x} ${y})${flip}">${glovePath(colour)}</g></svg>`;
}

// ---- damage marks ----------------------------------------------------------------------------

const EYE_L = [106, 112];
const EYE_R = [158, 112];
const BRUISE = `<defs><radialGradient id="b"><stop offset="0" stop-color="#5A1446" stop-opacity=".85"/>
  <stop offset=".55" stop-color="#781E6E" stop-opacity=".55"/><stop offset="1" stop-color="#781E6E" stop-opacity="0"/>
  </radialGradient><radialGradient id="s"><stop offset="0" stop-color="#B43250" stop-opacity=".6"/>
  <stop offset="1" stop-color="#B43250" stop-opacity="0"/></radialGradient></defs>`;
const BLOOD = '#B4141C';

function damageLayer(i) {
  let body = BRUISE;
  if (i === 0 || i === 2) {
    const [cx, cy] = i === 0 ? EYE_L : EYE_R;
    body += `<ellipse cx="${cx}" cy="${cy + 2}" rx="24" ry="20" fill="url(#b)"/>`;
  }
  if (i === 1 || i === 2) {
    body += `<path d="M160 90l18 7" stroke="${BLOOD}" stroke-width="4" stroke-linecap="round"/>` +
      `<path d="M171 95c1 7 1 14 3 21" stroke="${BLOOD}" stroke-width="3" stroke-linecap="round" opacity=".9"/>` +
      `<circle cx="174" cy="118" r="3" fill="${BLOOD}"/>`;
  }
  if (i === 3) {
    body += `<ellipse cx="92" cy="136" rx="22" ry="18" fill="url(#s)"/>` +
      `<path d="M127 136v8M137 136v6" stroke="${BLOOD}" stroke-width="4" stroke-linecap="round"/>` +
      `<path d="M82 126l12 6" stroke="${BLOOD}" stroke-width="3" stroke-linecap="round"/>`;
  }
  return svg(body);
}

// ---- staff portraits --------------------------------------------------------------------------

const BACKDROPS = ['#28386E', '#6E2228', '#1E5A50', '#5A3C78', '#785014', '#32323C'];
const CLOTHES = ['#262E33', '#25557C', '#929598', '#3C4F5C', '#E6E6E6', '#5199E4', '#FF5C5C', '#A7FFC4'];
const STAFF_CLOTHING = ['blazerAndShirt', 'blazerAndSweater', 'collarAndSweater', 'hoodie', 'shirtCrewNeck',
  'shirtVNeck'];
const MALE_TOPS = [null, 'theCaesar', 'shortFlat', 'theCaesarAndSidePart', 'shortWaved', 'shortRound', 'sides',
  'shortCurly', 'frizzle', 'fro'];
const FEMALE_TOPS = ['bob', 'bun', 'curly', 'curvy', 'longButNotTooLong', 'miaWallace', 'straightAndStrand',
  'bigHair'];
const MALE_BEARDS = [null, null, null, 'stubble', 'moustacheFancy', 'beardLight', 'beardMedium', 'goatee'];
const GREY = '#B1B1B1';

// A small seeded generator, so every run draws the same portraits.
function random(seed) {
  let s = seed >>> 0;
  return () => {
    s = (s + 0x6d2b79f5) >>> 0;
    let t = s;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}
const pick = (rnd, list) => list[Math.floor(rnd() * list.length)];

function portrait(number, female) {
  const rnd = random(9000 + number);
  const skin = pick(rnd, SKINS);
  let hair = pick(rnd, Object.values(HAIR));
  if (!female && rnd() < 0.2) hair = GREY;   // greying coaches
  const backdrop = pick(rnd, BACKDROPS);
  const colours = { skin, hair, hat: '#000', facialHair: hair, clothes: pick(rnd, CLOTHES) };
  const dress = pick(rnd, STAFF_CLOTHING);
  const topName = female ? pick(rnd, FEMALE_TOPS) : pick(rnd, MALE_TOPS);
  const beard = female ? null : pick(rnd, MALE_BEARDS);
  const components = { clothingGraphic: null };
  let body = base.default(none, colours);
  body += at('clothing', clothing[dress](components, colours));
  body += at('nose', nose.default(none, {}));
  body += at('mouth', mouth[pick(rnd, ['default', 'smile', 'serious'])](none, {}));
  body += at('eyes', eyes[pick(rnd, ['default', 'default', 'happy', 'squint', 'side'])](none, {}));
  const brow = eyebrows[pick(rnd, ['defaultNatural', 'flatNatural', 'raisedExcitedNatural'])](none, {});
  body += at('eyebrows', brow.replaceAll('fill="#000"', `fill="${darker(hair, 0.35)}"`));
  if (topName) body += at('top', top[topName](none, colours));
  if (beard === 'stubble') body += `<g opacity=".45">${at('facialHair', facialHair.beardLight(none, colours))}</g>`;
  else if (beard === 'goatee') body += goatee(hair);
  else if (beard) body += at('facialHair', facialHair[beard](none, colours));
  const back = `<rect width="${SIZE}" height="${SIZE}" fill="${backdrop}"/>` +
    `<circle cx="140" cy="130" r="112" fill="#fff" fill-opacity=".08"/>`;
  const rim = `<rect x="3" y="3" width="${SIZE - 6}" height="${SIZE - 6}" stroke="#fff" stroke-opacity=".35" stroke-width="6"/>`;
  return `<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 ${SIZE} ${SIZE}" fill="none">${back}` +
    `<g transform="translate(8 14)">${body}</g>${rim}</svg>`;
}

// ---- output -----------------------------------------------------------------------------------

function* layers() {
  for (let i = 0; i < SKINS.length; ++i) {
    yield [`Face${i}.png`, face(i)];
    yield [`Eyes${i}.png`, eyeLayer(i)];
  }
  for (const [word, colour] of Object.entries(HAIR)) {
    for (let s = 0; s < BROWS.length; ++s) yield [`EyeBrow${word}${s}.png`, browLayer(s, colour)];
    for (let s = 0; s < TOPS.length; ++s) yield [`Hair${word}${s}.png`, hairLayer(s, colour)];
    for (let s = 0; s < BEARDS.length; ++s) yield [`FacialHair${word}${s}.png`, beardLayer(s, colour)];
  }
  for (let i = 0; i < GLOVES.length; ++i) {
    yield [`GlovesLeft${i}.png`, gloveLayer(GLOVES[i], true)];
    yield [`GlovesRight${i}.png`, gloveLayer(GLOVES[i], false)];
  }
  yield ['Tattoo0.png', svg('')];   // index 0 is "no tattoo"
  for (let i = 0; i < 4; ++i) yield [`Damage${i}.png`, damageLayer(i)];
}

const [what, females] = [process.argv[2], new Set((process.argv[3] ?? '').split(',').map(Number))];
if (what === 'layers') {
  for (const [name, text] of layers()) console.log(JSON.stringify({ name, svg: text }));
} else if (what === 'portraits') {
  const count = Number(process.argv[4]);
  for (let n = 1; n <= count; ++n) console.log(JSON.stringify({ name: `av${n}.png`, svg: portrait(n, females.has(n)) }));
} else {
  console.error('usage: node faces.mjs layers | portraits FEMALE,NUMBERS COUNT');
  process.exit(2);
}
