// Latin spellings for names written in Cyrillic, Greek, Armenian, Georgian or Hangul, so every
// list in the archive can be drawn with the game's Latin fonts.

const RUSSIAN = {
  а: 'a', б: 'b', в: 'v', г: 'g', д: 'd', е: 'e', ё: 'yo', ж: 'zh', з: 'z', и: 'i', й: 'y',
  к: 'k', л: 'l', м: 'm', н: 'n', о: 'o', п: 'p', р: 'r', с: 's', т: 't', у: 'u', ф: 'f',
  х: 'kh', ц: 'ts', ч: 'ch', ш: 'sh', щ: 'shch', ъ: '', ы: 'y', ь: '', э: 'e', ю: 'yu', я: 'ya',
};
const UKRAINIAN = { ...RUSSIAN, г: 'h', ґ: 'g', и: 'y', і: 'i', ї: 'yi', є: 'ye', 'ʼ': '', "'": '', '’': '' };
const MACEDONIAN = { ...RUSSIAN, ѓ: 'gj', ѕ: 'dz', ј: 'j', љ: 'lj', њ: 'nj', ќ: 'kj', џ: 'dzh', х: 'h', ц: 'c' };

const GREEK_PAIRS = { ου: 'ou', αυ: 'av', ευ: 'ev', αι: 'ai', ει: 'ei', οι: 'oi', μπ: 'mp', ντ: 'nt', γγ: 'ng' };
const GREEK = {
  α: 'a', β: 'v', γ: 'g', δ: 'd', ε: 'e', ζ: 'z', η: 'i', θ: 'th', ι: 'i', κ: 'k', λ: 'l', μ: 'm',
  ν: 'n', ξ: 'x', ο: 'o', π: 'p', ρ: 'r', σ: 's', ς: 's', τ: 't', υ: 'y', φ: 'f', χ: 'ch', ψ: 'ps',
  ω: 'o',
};

const ARMENIAN_PAIRS = { ու: 'u' };
const ARMENIAN = {
  ա: 'a', բ: 'b', գ: 'g', դ: 'd', ե: 'e', զ: 'z', է: 'e', ը: 'y', թ: 't', ժ: 'zh', ի: 'i', լ: 'l',
  խ: 'kh', ծ: 'ts', կ: 'k', հ: 'h', ձ: 'dz', ղ: 'gh', ճ: 'ch', մ: 'm', յ: 'y', ն: 'n', շ: 'sh',
  ո: 'o', չ: 'ch', պ: 'p', ջ: 'j', ռ: 'r', ս: 's', վ: 'v', տ: 't', ր: 'r', ց: 'ts', ւ: 'v', փ: 'p',
  ք: 'k', օ: 'o', ֆ: 'f', և: 'ev',
};

const GEORGIAN = {
  ა: 'a', ბ: 'b', გ: 'g', დ: 'd', ე: 'e', ვ: 'v', ზ: 'z', თ: 't', ი: 'i', კ: 'k', ლ: 'l', მ: 'm',
  ნ: 'n', ო: 'o', პ: 'p', ჟ: 'zh', რ: 'r', ს: 's', ტ: 't', უ: 'u', ფ: 'p', ქ: 'k', ღ: 'gh',
  ყ: 'q', შ: 'sh', ჩ: 'ch', ც: 'ts', ძ: 'dz', წ: 'ts', ჭ: 'ch', ხ: 'kh', ჯ: 'j', ჰ: 'h',
};

// Revised Romanization, syllable by syllable (sound changes across syllables are ignored).
const HANGUL_INITIALS = ['g', 'kk', 'n', 'd', 'tt', 'r', 'm', 'b', 'pp', 's', 'ss', '', 'j', 'jj', 'ch', 'k', 't', 'p', 'h'];
const HANGUL_VOWELS = ['a', 'ae', 'ya', 'yae', 'eo', 'e', 'yeo', 'ye', 'o', 'wa', 'wae', 'oe', 'yo', 'u', 'wo', 'we', 'wi', 'yu', 'eu', 'ui', 'i'];
const HANGUL_FINALS = ['', 'k', 'k', 'k', 'n', 'n', 'n', 't', 'l', 'k', 'm', 'l', 'l', 'l', 'p', 'l', 'm', 'p', 'p', 't', 't', 'ng', 't', 't', 'k', 't', 'p', 't'];
// Surnames are written the way their bearers usually spell them abroad.
const KOREAN_SURNAMES = {
  김: 'Kim', 이: 'Lee', 박: 'Park', 최: 'Choi', 정: 'Jung', 강: 'Kang', 조: 'Cho', 윤: 'Yoon',
  장: 'Jang', 임: 'Lim', 한: 'Han', 오: 'Oh', 서: 'Seo', 신: 'Shin', 권: 'Kwon', 황: 'Hwang',
  안: 'Ahn', 송: 'Song', 류: 'Ryu', 유: 'Yoo', 홍: 'Hong', 전: 'Jeon', 고: 'Ko', 문: 'Moon',
  손: 'Son', 양: 'Yang', 배: 'Bae', 백: 'Baek', 허: 'Heo', 노: 'Noh', 심: 'Shim', 하: 'Ha',
  주: 'Joo', 구: 'Koo', 우: 'Woo', 성: 'Sung', 차: 'Cha', 곽: 'Kwak', 변: 'Byun', 염: 'Yeom',
};

function capitalizeWords(text) {
  return text.replace(/(^|[\s-])(\p{Ll})/gu, (_, before, letter) => before + letter.toUpperCase());
}

function mapLetters(text, table, pairs = {}) {
  let out = '';
  for (let i = 0; i < text.length; ) {
    const pair = text.slice(i, i + 2).toLowerCase();
    if (pairs[pair] !== undefined) {
      out += pairs[pair];
      i += 2;
      continue;
    }
    const ch = text[i];
    const lower = ch.toLowerCase();
    out += table[lower] ?? ch;
    i += 1;
  }
  return capitalizeWords(out);
}

function romanizeHangulSyllable(ch) {
  const code = ch.codePointAt(0) - 0xac00;
  if (code < 0 || code >= 11172) return ch;
  const initial = Math.floor(code / 588);
  const vowel = Math.floor((code % 588) / 28);
  return HANGUL_INITIALS[initial] + HANGUL_VOWELS[vowel] + HANGUL_FINALS[code % 28];
}

function romanizeHangul(text, kind) {
  if (kind === 'last' && KOREAN_SURNAMES[text]) return KOREAN_SURNAMES[text];
  return capitalizeWords([...text].map(romanizeHangulSyllable).join(''));
}

const stripMarks = (text) => text.normalize('NFD').replace(/\p{M}/gu, '').normalize('NFC');

// How each faker locale with a non-Latin script is brought to Latin letters.
const SCRIPTS = {
  ru: (name) => mapLetters(name, RUSSIAN),
  uk: (name) => mapLetters(name, UKRAINIAN),
  mk: (name) => mapLetters(name, MACEDONIAN),
  el: (name) => mapLetters(stripMarks(name), GREEK, GREEK_PAIRS),
  hy: (name) => mapLetters(name, ARMENIAN, ARMENIAN_PAIRS),
  ka_GE: (name) => mapLetters(name, GEORGIAN),
  ko: romanizeHangul,
};

export function needsTransliteration(locale) {
  return SCRIPTS[locale] !== undefined;
}

export function toLatin(locale, name, kind) {
  const convert = SCRIPTS[locale];
  return convert ? convert(name, kind) : name;
}
