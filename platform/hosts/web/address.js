// What the page's address asks for. Its words are the game's words after the
// program name (names.js), joined by &; a keys=FRAME:CODE,... part types
// those keys at those frames, as the replay tool does, so that a page's game
// can be held against a replay. Several keys= parts add up.
import { Words } from "./names.js";

// Longer scripts are refused with a message: the browser itself takes no
// address much longer than 2 MiB.
export const MaxScriptLength = 2_000_000;

// { words, script, problem }: script is null when no keys= part is given;
// problem, when set, says why the address cannot be played.
export function readAddress(search) {
  const parts = [];
  for (const part of search.replace(/^\?/, "").split("&")) {
    if (part === "") continue;
    try {
      parts.push(decodeURIComponent(part));
    } catch {
      return { words: [], script: null,
               problem: `This address cannot be read: “${shorten(part)}” is not valid percent-encoding ` +
                        "(a % must come before two hexadecimal digits)." };
    }
  }
  const control = parts.join("").match(/[\u0000-\u001f\u007f]/);
  if (control) {
    const code = control[0].charCodeAt(0).toString(16).toUpperCase().padStart(4, "0");
    return { words: [], script: null,
             problem: `This address holds a control character (U+${code}), which neither a word nor a key script can hold.` };
  }
  const odd = parts.map(oddPart).find(problem => problem);
  if (odd) return { words: [], script: null, problem: odd };
  const words = parts.filter(part => !part.startsWith("keys="));
  const scripts = parts.filter(part => part.startsWith("keys=")).map(part => part.slice(5));
  const script = scripts.length > 0 ? scripts.join(",") : null;
  if (script !== null && script.length > MaxScriptLength) {
    return { words, script: null,
             problem: `The key script in this address is ${script.length.toLocaleString("en")} characters long; ` +
                      `the page plays scripts of up to ${MaxScriptLength.toLocaleString("en")} characters.` };
  }
  return { words, script, problem: null };
}

// Why a part of the address is none the page plays, if it is not: the
// game's two words (in any case, as the game reads them) and keys= with a
// script are; a part the page would pass over is refused, lest the visitor
// think it played.
function oddPart(part) {
  const at = part.indexOf("=");
  const name = at < 0 ? part : part.slice(0, at), value = at < 0 ? null : part.slice(at + 1);
  const shown = `“${shorten(part)}”`;
  if (name === "keys" && value === "") {
    return "The key script in this address is empty: keys= takes keys as FRAME:CODE, as in keys=0:52,30:56.";
  }
  if (name === "keys" && value !== null) return null;
  if (name !== "keys" && name.toLowerCase() === "keys") return `This address's ${shown} is not read: the key script is keys=, in lower case.`;
  if (Words.includes(name.toLowerCase())) {
    return value === null ? null : `This address gives ${shown} a value; the word ${name} is alone, as in ?${name}.`;
  }
  return `This address holds ${shown}, which is none of the page's: ${Words.join(", ")} and keys=…`;
}

// The two keywords the game looks for, as it reads them: in any case.
export function modeOf(words) {
  const given = new Set(words.map(word => word.toLowerCase()));
  return Words.map(word => given.has(word)).join(" ");
}

export function shorten(text, length = 60) {
  return text.length <= length ? text : `${text.slice(0, length)}…`;
}
