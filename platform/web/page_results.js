// The results below the picture: the mark-laying card (page_card.js), the downloads offered as
// links beside the picture and served from memory, the line that stands in their place (a mark
// beyond a pole), and the "Kurs ändern" field that lays the pass shown again. They stay until
// results of a later pass replace them, also across a new run, and are kept in the browser's
// storage, so that a reload shows them again; results from before the run now going are shown
// with the time they were made. Without storage (a browser that refuses it to the page) they last
// as long as the page.
//
// `page`: layOut() after a change of what is shown; arrived(), once for new results; layAgain(pass,
// course, length), which lays the pass again with the field's texts (the program answers through
// the calls below).
function molvekanResults(page) {
  'use strict';
  const KEY = 'molvekan.results';

  const downloads = document.getElementById('downloads');
  const keptNote = document.getElementById('kept-note');
  const relayForm = document.getElementById('relay');
  const relayCourse = document.getElementById('relay-course');
  const relayLength = document.getElementById('relay-length');
  const relayNote = document.getElementById('relay-note');
  const cardView = molvekanCardView(document.getElementById('card'), document.getElementById('card-text'));

  // What is shown: the time it was made, the card's text, the line in its place, the downloads
  // (label, file name, media type, text) and the pass laid again (six numbers), or null.
  let shown = nothing();
  let fromBefore = false;  // what is shown is from before the run now going, or from before a reload
  const downloadUrls = [];  // the Blob URLs behind the links

  function nothing() { return { time: new Date().toISOString(), card: '', note: '', downloads: [], pass: null }; }

  function isText(value) { return typeof value === 'string'; }

  function isFile(file) {
    return file !== null && typeof file === 'object' && isText(file.label) && isText(file.fileName) &&
           isText(file.mediaType) && isText(file.content);
  }

  // Results as this page writes them, else nothing of what the storage holds.
  function valid(kept) {
    return kept !== null && typeof kept === 'object' && isText(kept.time) && isText(kept.card) && isText(kept.note) &&
           Array.isArray(kept.downloads) && kept.downloads.every(isFile) &&
           (kept.pass === null || (Array.isArray(kept.pass) && kept.pass.length === 6 && kept.pass.every(Number.isFinite)));
  }

  function save() {
    try {
      window.localStorage.setItem(KEY, JSON.stringify(shown));
    } catch (error) {
      console.warn('molvekan: the results cannot be kept', error);
    }
  }

  function load() {
    try {
      const kept = JSON.parse(window.localStorage.getItem(KEY));
      return valid(kept) ? kept : null;
    } catch (error) {
      return null;
    }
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
    save();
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
      const kept = load();
      if (kept === null) return;
      shown = kept;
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
