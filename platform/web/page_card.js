// The mark-laying card below the picture, its text fitted to the width of the window: at 16 CSS
// pixels where its lines fit, smaller where that makes them fit, never below 14 pixels. Where they
// still do not fit (a phone held upright), each line too long is broken once, at a gap between
// two of its words: in a block of lines (a table between blank lines) every long line at the same
// column, so that the second halves stand in columns as the first ones do, the second half
// indented below the first. Nothing is cut and nothing reaches past the window's edge; a half
// still too long wraps again. Each line of the card is a span of its own in the text.
function molvekanCardView(card, cardText) {
  'use strict';
  const FONT_PX = 16;
  const SMALLEST_PX = 14;
  const INDENT = 4;  // columns of a second half's indent, where it has room

  let text = '';

  function columnWidth() {
    const probe = document.createElement('span');
    probe.textContent = '0'.repeat(40);
    cardText.appendChild(probe);
    const width = probe.getBoundingClientRect().width / 40;
    probe.remove();
    return width;
  }

  function leadingBlanks(line) { return line.length - line.trimStart().length; }

  // The two halves of each line of `lines` longer than `width` when all are broken at column
  // `at` (the gap before it a blank), or null where that leaves a half too long or cuts a word.
  function brokenAt(lines, width, at) {
    const long = lines.filter(function (line) { return line.length > width; });
    if (long.length === 0) return lines.map(function (line) { return [line]; });
    if (long.some(function (line) { return line[at - 1] !== ' ' || line.trimEnd().length <= at; })) return null;
    const rests = long.map(function (line) { return line.slice(at); });
    const lead = Math.min.apply(null, rests.map(leadingBlanks));
    const widest = Math.max.apply(null, rests.map(function (rest) { return rest.length - lead; }));
    if (widest > width) return null;
    const indent = ' '.repeat(Math.max(0, Math.min(INDENT, width - widest)));
    return lines.map(function (line) {
      return line.length > width ? [line.slice(0, at).trimEnd(), indent + line.slice(at + lead)] : [line];
    });
  }

  // A block broken at the widest column that serves all its long lines; otherwise each long line
  // at its own last gap that fits.
  function breakBlock(lines, width) {
    if (lines.every(function (line) { return line.length <= width; })) return lines.map(function (line) { return [line]; });
    for (let at = width; at > 0; --at) {
      const halves = brokenAt(lines, width, at);
      if (halves) return halves;
    }
    return lines.map(function (line) {
      for (let at = Math.min(width, line.length - 1); at > 0; --at) {
        const halves = brokenAt([line], width, at);
        if (halves) return halves[0];
      }
      return [line];
    });
  }

  // The card's lines, each as its halves, for `width` columns.
  function reflow(width) {
    const result = [];
    text.split('\n\n').forEach(function (block, n) {
      if (n > 0) result.push(['']);
      result.push.apply(result, breakBlock(block.split('\n'), width));
    });
    return result;
  }

  function render(lines) {
    cardText.replaceChildren();
    lines.forEach(function (halves, n) {
      const line = document.createElement('span');
      line.textContent = halves.join('\n');
      if (n > 0) cardText.append('\n');
      cardText.append(line);
    });
  }

  function widest() { return Math.max.apply(null, text.split('\n').map(function (line) { return line.length; })); }

  function fit() {
    if (card.hidden) return;
    cardText.style.fontSize = FONT_PX + 'px';
    const room = cardText.clientWidth;
    const needed = widest() * columnWidth();
    if (needed <= room) return render(text.split('\n').map(function (line) { return [line]; }));
    const size = Math.floor(FONT_PX * room / needed * 10) / 10;
    cardText.style.fontSize = Math.max(SMALLEST_PX, size) + 'px';
    if (size >= SMALLEST_PX) return render(text.split('\n').map(function (line) { return [line]; }));
    render(reflow(Math.max(1, Math.floor(room / columnWidth()))));
  }

  return {
    show: function (cardTextShown) {
      text = cardTextShown;
      card.hidden = false;
      fit();
    },
    clear: function () {
      text = '';
      card.hidden = true;
      cardText.replaceChildren();
    },
    fit: fit,
    text: function () { return text; },
  };
}
