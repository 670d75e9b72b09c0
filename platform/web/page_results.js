// The results below the picture: the mark-laying card (page_card.js), the downloads offered as
// links beside the picture and served from memory, the line that stands in their place (a mark
// beyond a pole), and the "Kurs ändern" field that lays the pass shown again. They stay until
// results of a later pass replace them, also across a new run, and are kept in the browser's
// storage (page_storage.js), so that a reload shows them again; results from before the run now
// going are shown with the time they were made.
//
// `page`: layOut() after a change of what is shown; arrived(), once for new results; layAgain(pass,
// course, length), which lays the pass again with the field's texts (the program answers through
// the calls below).
function molvekanResults(page) {
  'use strict';
  const kept = molvekanStoredValue('molvekan.results', 'results');

  const downloads = document.getElementById('downloads');
  const keptNote = document.getElementById('kept-note');
  const relayForm = document.getElementById('relay');
  const relayCourse = document.getElementById('relay-course');
  const relayLength = document.getElementById('relay-length');
  const relayNote = document.getElementById('relay-note');
  const cardView = molvekanCardView(document.getElementById('card'), document.getElementById('card-text'));

  // What is shown: the time it was made, the card's text, the line in its place, the downloads
  // (label, file name, media type, text) and the pass laid again (eleven numbers: the six entries
  // and the start line's five; six from a page before the start line), or null.
  let shown = nothing();
  let fromBefore = false;  // what is shown is from before the run now going, or from before a reload
  const downloadUrls = [];  // the Blob URLs behind the links

  function nothing() { return { time: new Date().toISOString(), card: '', note: '', downloads: [], pass: null }; }

  function isText(value) { return typeof value === 'string'; }

  function isFile(file) {
    return file !== null && typeof file === 'object' && isText(file.label) && isText(file.fileName) &&
           isText(file.mediaType) && isText(file.content);
  }

  // Whether what the storage held is results as this page writes them.
  function valid(results) {
    return results !== null && typeof results === 'object' && isText(results.time) && isText(results.card) &&
           isText(results.note) && Array.isArray(results.downloads) && results.downloads.every(isFile) &&
           (results.pass === null || (Array.isArray(results.pass) && (results.pass.length === 6 ||
            results.pass.length === 11) && results.pass.every(Number.isFinite)));
  }


  // --- What is shown. ---

  function addLink(file) {
    const url = URL.createObjectURL(new Blob([file.content], { type: file.mediaType }));
    downloadUrls.push(url);
    const link = document.createElement('a');
    link.setAttribute('href', url);
    link.download = file.fileName;
    link.textContent = file.label;
    downloads.appendChild(link);
  }

  function addNote(text) {
    const note = document.createElement('span');
    note.textContent = text;
    downloads.appendChild(note);
  }

  function clearLinks() {
    downloads.replaceChildren();
    for (const url of downloadUrls.splice(0)) URL.revokeObjectURL(url);
  }

  function showRelay(pass) {
    relayForm.hidden = pass === null;
    if (pass === null) {
      relayCourse.value = '';
      relayLength.value = '';
    }
    relayNote.textContent = '';
  }

  // When results from before are shown, "Letzte Ergebnisse vom 2027-01-03 11:36:53 UTC".
  function noteTime() {
    keptNote.hidden = !fromBefore || (shown.card === '' && shown.note === '');
    keptNote.textContent = 'Letzte Ergebnisse vom ' + shown.time.slice(0, 19).replace('T', ' ') + ' UTC';
  }

  function showAll() {
    clearLinks();
    if (shown.note !== '') addNote(shown.note);
    for (const file of shown.downloads) addLink(file);
    if (shown.card === '') cardView.clear(); else cardView.show(shown.card);
    showRelay(shown.pass);
    noteTime();
    document.documentElement.classList.toggle('with-card', shown.card !== '');
    page.layOut();
    cardView.fit();
  }

  // The first of new results takes those from before away.
  function arriving() {
    if (fromBefore) {
      fromBefore = false;
      shown = nothing();
    }
    page.arrived();
  }

  function changed() {
    kept.save(shown);
    showAll();
  }

  function onRelaySubmit(event) {
    event.preventDefault();
    if (shown.pass !== null) page.layAgain(shown.pass, relayCourse.value.trim(), relayLength.value.trim());
  }

  relayForm.addEventListener('submit', onRelaySubmit);
  window.addEventListener('resize', cardView.fit);

  return {
    // The results kept from before the page was loaded, if any.
    restore: function () {
      const results = kept.load();
      if (!valid(results)) return;
      shown = results;
      fromBefore = true;
      showAll();
    },
    // A new run starts: what is shown stays, as results from before it.
    keep: function () {
      fromBefore = true;
      noteTime();
      page.layOut();
    },
    cardShown: function () { return shown.card !== ''; },
    fitCard: cardView.fit,
    // The program's answers, for a confirmed pass and for one laid again: a new card starts new
    // results, as does the line in the place of a card; the downloads and the pass follow.
    showCard: function (text) {
      arriving();
      shown.time = new Date().toISOString();
      shown.card = text;
      shown.note = '';
      changed();
    },
    noteWithheldDownload: function (text) {
      arriving();
      shown = nothing();
      shown.note = text;
      changed();
    },
    offerDownload: function (label, fileName, mediaType, content) {
      arriving();
      shown.downloads.push({ label: label, fileName: fileName, mediaType: mediaType, content: content });
      changed();
    },
    // The downloads of a pass laid again replace those before.
    clearDownloads: function () {
      shown.downloads = [];
      changed();
    },
    offerRelay: function (pass) {
      arriving();
      shown.pass = pass;
      changed();
    },
    noteRelay: function (text) { relayNote.textContent = text; },
  };
}
