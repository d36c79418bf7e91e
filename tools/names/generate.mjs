// Builds resources/Names.zip: "Names/<CODE>/FirstnamesMale.txt", "FirstnamesFemale.txt" and
// "Surnames.txt" for every country code of the game, from the per-locale name lists of
// @faker-js/faker (MIT) and the romanized lists in romanized.mjs.
//
// Usage: npm install && node generate.mjs [output.zip]
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { createRequire } from 'node:module';
import { allLocales } from '@faker-js/faker';

import { COUNTRIES } from './countries.mjs';
import { ROMANIZED } from './romanized.mjs';
import { needsTransliteration, toLatin } from './transliterate.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const output = path.resolve(process.argv[2] ?? path.join(here, '../../resources/Names.zip'));
const fakerVersion = createRequire(import.meta.url)('@faker-js/faker/package.json').version;

// Keeps the archive small; longer lists are thinned evenly across the alphabet.
const MAX_NAMES = 300;
const COUNTRY_COUNT = 211;
// Every code the weighted nationality draws name directly, and the British fallback.
const REQUIRED = `UKR ARG PHI MEX ENG IRL USA RUS THA PUR CUB WAL SCO NIR KAZ GER AUS CAN CHN FRA JPN KOR
  ARG AUT BEL BRA CHI CRO CZE DEN ESP GRE HKG HUN ISL IND ITA KSA NED NGR NOR NZL PAK POL POR RSA SRB
  SUI SWE TUR UAE GBR`.split(/\s+/);

const KINDS = [
  { kind: 'male', file: 'FirstnamesMale.txt', title: 'Male first names' },
  { kind: 'female', file: 'FirstnamesFemale.txt', title: 'Female first names' },
  { kind: 'last', file: 'Surnames.txt', title: 'Surnames' },
];

const LATIN_NAME = /^[\p{Script=Latin}][\p{Script=Latin}\p{M}'’. -]*$/u;
const collator = new Intl.Collator('en');

function fakerPerson(locale, kind) {
  const person = allLocales[locale]?.person;
  const list = kind === 'last' ? 'last_name' : 'first_name';
  if (!person?.[list]) throw new Error(`locale ${locale} has no ${list} list`);
  return person;
}

function fakerNames(locale, kind) {
  const person = fakerPerson(locale, kind);
  let names;
  if (kind === 'last') {
    // Gendered surname lists (Slavic, Baltic): the male forms, as the lists serve either sex.
    const { generic = [], male = [], female = [] } = person.last_name;
    names = generic.length + male.length > 0 ? [...generic, ...male] : female;
  } else {
    const { generic = [], [kind]: gendered = [] } = person.first_name;
    names = gendered.length > 0 ? gendered : generic;
  }
  return names.map((name) => toLatin(locale, name, kind));
}

function namesFrom(source, kind) {
  if (typeof source === 'object') {
    const [first, ...others] = source.common.map((locale) => new Set(fakerNames(locale, kind)));
    return [...first].filter((name) => others.every((set) => set.has(name)));
  }
  if (source.startsWith('romanized:')) return ROMANIZED[source.slice('romanized:'.length)][kind];
  return fakerNames(source, kind);
}

function describeSource(source) {
  if (typeof source === 'object') {
    return `@faker-js/faker ${fakerVersion} (MIT), the names locales ${source.common.join(' and ')} share`;
  }
  if (source.startsWith('romanized:')) {
    return `${ROMANIZED[source.slice('romanized:'.length)].title}, listed for Velmora`;
  }
  const converted = needsTransliteration(source) ? ', written in Latin letters' : '';
  return `@faker-js/faker ${fakerVersion} (MIT), locale ${source}${converted}`;
}

// Trimmed, unique, Latin-script names without comment markers or line breaks.
function clean(names, label) {
  const seen = new Set();
  const kept = [];
  for (const raw of names) {
    const name = raw.normalize('NFC').replace(/[‘’ʻʼ]/gu, "'").trim();
    if (name === '' || seen.has(name)) continue;
    if (!LATIN_NAME.test(name)) {
      console.warn(`${label}: skipping "${name}"`);
      continue;
    }
    seen.add(name);
    kept.push(name);
  }
  return kept.sort(collator.compare);
}

function thinEvenly(names, limit) {
  if (names.length <= limit) return names;
  return Array.from({ length: limit }, (_, i) => names[Math.floor((i * names.length) / limit)]);
}

function listText(code, entry, kindInfo, names) {
  const sources = entry[kindInfo.kind];
  const header = [
    `# ${kindInfo.title} for ${code}, one a line.`,
    ...sources.map((source) => `# Source: ${describeSource(source)}.`),
  ];
  if (entry.note) header.push(`# Note: ${entry.note}.`);
  return [...header, ...names].join('\n') + '\n';
}

function writeTree(root) {
  const files = [];
  for (const code of Object.keys(COUNTRIES).sort()) {
    const entry = COUNTRIES[code];
    fs.mkdirSync(path.join(root, 'Names', code), { recursive: true });
    for (const kindInfo of KINDS) {
      const label = `${code}/${kindInfo.file}`;
      const names = thinEvenly(clean(entry[kindInfo.kind].flatMap((s) => namesFrom(s, kindInfo.kind)), label), MAX_NAMES);
      if (names.length === 0) throw new Error(`${label} would be empty`);
      const relative = path.join('Names', code, kindInfo.file);
      fs.writeFileSync(path.join(root, relative), listText(code, entry, kindInfo, names));
      files.push(relative);
    }
  }
  return files;
}

function checkCoverage() {
  const codes = Object.keys(COUNTRIES);
  if (codes.length !== COUNTRY_COUNT) throw new Error(`expected ${COUNTRY_COUNT} countries, have ${codes.length}`);
  const missing = REQUIRED.filter((code) => !COUNTRIES[code]);
  if (missing.length > 0) throw new Error(`missing countries: ${missing.join(' ')}`);
}

// A fixed time stamp and a sorted entry list make the archive the same on every run.
function zipTree(root, files) {
  const folders = [...new Set(files.flatMap((f) => [path.dirname(path.dirname(f)), path.dirname(f)]))];
  const entries = [...folders.map((d) => `${d}/`), ...files].sort();
  const fixed = new Date('2000-01-01T00:00:00Z');
  for (const entry of entries) fs.utimesSync(path.join(root, entry), fixed, fixed);
  fs.rmSync(output, { force: true });
  execFileSync('zip', ['-X', '-9', '-q', output, '-@'], { cwd: root, input: entries.join('\n'), env: { ...process.env, TZ: 'UTC' } });
}

checkCoverage();
const staging = fs.mkdtempSync(path.join(os.tmpdir(), 'velmora-names-'));
try {
  const files = writeTree(staging);
  zipTree(staging, files);
  console.log(`wrote ${output}: ${files.length} lists for ${Object.keys(COUNTRIES).length} countries`);
} finally {
  fs.rmSync(staging, { recursive: true, force: true });
}
