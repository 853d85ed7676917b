// Which names a page script mentions and which it declares anywhere, read from its text closely
// enough for the fragments' own style (no parser): comments, strings and regular expressions are
// set aside first. Not a test file itself.

// Where a "/" starts a regular expression rather than a division: after these or at the start.
const BEFORE_REGEX = /(^|[(,=:[!&|?{};+\-*%<>~^]|\b(?:return|typeof|case|of|in|void|delete|new))\s*$/;

// The script with every comment, string, template text and regular expression turned into one
// space; the expressions inside ${...} stay, as code.
export function codeOnly(source) {
  let out = "";
  let i = 0;
  const braces = []; // per open ${: the depth of braces inside it
  while (i < source.length) {
    const c = source[i];
    const next = source[i + 1];
    if (c === "/" && next === "/") {
      while (i < source.length && source[i] !== "\n") i++;
      out += " ";
    } else if (c === "/" && next === "*") {
      i = source.indexOf("*/", i + 2) + 2;
      out += " ";
    } else if (c === '"' || c === "'") {
      for (i++; source[i] !== c; i++) if (source[i] === "\\") i++;
      i++;
      out += " ";
    } else if (c === "`" || (c === "}" && braces.length > 0 && braces[braces.length - 1] === 0)) {
      if (c === "}") braces.pop();
      for (i++; source[i] !== "`" && !(source[i] === "$" && source[i + 1] === "{"); i++) if (source[i] === "\\") i++;
      if (source[i] === "`") i++;
      else {
        i += 2;
        braces.push(0);
      }
      out += " ";
    } else if (c === "/" && BEFORE_REGEX.test(out)) {
      let inClass = false;
      for (i++; inClass || source[i] !== "/"; i++) {
        if (source[i] === "\\") i++;
        else if (source[i] === "[") inClass = true;
        else if (source[i] === "]") inClass = false;
      }
      for (i++; /[a-z]/.test(source[i] ?? ""); i++);
      out += " ";
    } else {
      if (braces.length > 0 && c === "{") braces[braces.length - 1]++;
      if (braces.length > 0 && c === "}") braces[braces.length - 1]--;
      out += c;
      i++;
    }
  }
  return out;
}

const IDENTIFIER = /[A-Za-z_$][\w$]*/g;

// The names the code refers to: every identifier but a property after "." and a key in an
// object literal.
export function mentioned(source) {
  const code = codeOnly(source);
  const names = new Set();
  for (const match of code.matchAll(IDENTIFIER)) {
    let b = match.index - 1;
    while (b >= 0 && /\s/.test(code[b])) b--;
    let a = match.index + match[0].length;
    while (a < code.length && /\s/.test(code[a])) a++;
    if (code[b] === "." && code.slice(b - 2, b + 1) !== "...") continue;
    if (code[a] === ":" && (code[b] === "{" || code[b] === ",")) continue;
    names.add(match[0]);
  }
  return names;
}

// Every name the script declares, at any depth: variables, functions, classes, parameters, caught
// errors. Takes in a little more than that (keys of destructuring patterns), never less.
export function declaredAnywhere(source) {
  const code = codeOnly(source);
  const names = new Set();
  const addAll = (text) => {
    for (const [name] of text.matchAll(IDENTIFIER)) names.add(name);
  };
  for (const [, name] of code.matchAll(/\b(?:const|let|var|function\*?|class)\s+([A-Za-z_$][\w$]*)/g)) names.add(name);
  for (const [, pattern] of code.matchAll(/\b(?:const|let|var)\s*([{[][^=]*?[}\]])\s*(?:=|of\b|in\b)/g)) addAll(pattern);
  for (const [, list] of code.matchAll(/\bfunction\b\s*\*?\s*[\w$]*\s*\(([^)]*)\)/g)) addAll(list);
  for (const [, list] of code.matchAll(/\(((?:[^()]|\([^()]*\))*)\)\s*=>/g)) addAll(list);
  for (const [, name] of code.matchAll(/([A-Za-z_$][\w$]*)\s*=>/g)) names.add(name);
  for (const [, name] of code.matchAll(/\bcatch\s*\(\s*([A-Za-z_$][\w$]*)/g)) names.add(name);
  return names;
}
