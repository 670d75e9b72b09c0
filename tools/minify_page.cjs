// Makes the linked page smaller without changing what it does or shows: the names that its script
// keeps inside functions (parameters and local variables) become short ones (terser, Debian's
// node-terser), and the comments and the indentation of its HTML and style go. Names that the
// script's top level declares, properties and strings stay as they are; so do <pre> elements.
// The page is rewritten in place.
//
// usage: node minify_page.cjs PAGE.html
'use strict';
const fs = require('fs');
const terser = require('terser');

// The HTML around the script: its comments, the style's comments and white space (runs of it are
// one space; none is needed around braces, semicolons and commas), and the indentation of each
// line (a line break and spaces show as one space, as a line break alone does).
function minifyMarkup(markup) {
  return markup
    .replace(/<!--[\s\S]*?-->\n?/g, '')
    .replace(/<style>([\s\S]*?)<\/style>/g,
             (whole, style) => '<style>' + style.replace(/\/\*[\s\S]*?\*\//g, '').replace(/\s+/g, ' ')
                                                   .replace(/ ?([{};,]) ?/g, '$1').trim() +
                               '</style>')
    .replace(/\n[ \t]+/g, '\n');
}

async function minifyPage(path) {
  const page = fs.readFileSync(path, 'utf8');
  const opening = page.indexOf('<script>');
  const closing = page.lastIndexOf('</script>');
  if (opening < 0 || closing < opening || page.indexOf('<script', opening + 1) !== -1) {
    throw new Error(path + ': not a page of one inline script');
  }
  const before = page.slice(0, opening);
  const after = page.slice(closing + '</script>'.length);
  if (/<(pre|textarea)[^>]*>[^<]/.test(before + after)) {
    throw new Error(path + ': text whose spaces count (<pre>, <textarea>) would lose them');
  }
  const script = page.slice(opening + '<script>'.length, closing);
  const minified = await terser.minify(script, { compress: false, mangle: true, toplevel: false,
                                                 format: { comments: false } });
  const written = minifyMarkup(before) + '<script>' + minified.code + '</script>' + minifyMarkup(after);
  fs.writeFileSync(path + '.part', written);
  fs.renameSync(path + '.part', path);
}

if (process.argv.length !== 3) {
  console.error('usage: node minify_page.cjs PAGE.html');
  process.exit(2);
}
minifyPage(process.argv[2]).catch((error) => {
  console.error('minify_page.cjs: ' + error.message);
  process.exit(1);
});
