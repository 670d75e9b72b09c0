// The page's "Start aus GPS": the browser's geolocation as the start's four entries. A press asks
// the browser for its position (it asks the user's permission first), a fresh one a second apart:
// up to five readings (one that repeats the last is none), or what has come ten seconds after the
// first. Beside the button it shows how far it is and their accuracy (the browser's radius of 95 %
// confidence, in metres). The program averages the readings on the ellipsoid as it does a GPS's
// fixes and types the entries, when the form still asks for the start's first entry; else nothing
// is typed. Nothing runs between presses.
function molvekanGpsStart(button, note, page) {
  'use strict';
  const READINGS = 5;
  const GATHER_MS = 10000;
  const WAIT_MS = 30000;
  const APART_MS = 1000;
  const OPTIONS = { enableHighAccuracy: true, maximumAge: 0, timeout: WAIT_MS };

  let asking = false;  // a press is being answered
  let first = 0;  // when the first reading came
  let next = null;  // the timer of the next reading
  let readings = [];

  function say(text) {
    note.textContent = text;
    page.layOut();
  }

  function accuracyOf(list) {
    let sum = 0;
    for (const reading of list) sum += reading.accuracy;
    return Math.ceil(sum / list.length);
  }

  function stop() {
    if (next !== null) clearTimeout(next);
    next = null;
    asking = false;
  }

  function ask() {
    next = null;
    navigator.geolocation.getCurrentPosition(onPosition, onError, OPTIONS);
  }

  function finish() {
    const taken = readings;
    stop();
    readings = [];
    if (!page.asksStart()) {
      say('GPS: das Formular fragt nicht mehr nach dem Start');
      return;
    }
    say('GPS: ' + taken.length + (taken.length === 1 ? ' Messung' : ' Messungen') + ', Genauigkeit \u00B1' +
        accuracyOf(taken) + ' m');
    page.typeStart(taken);
  }

  function onPosition(position) {
    if (!asking) return;
    const coords = position.coords;
    const last = readings[readings.length - 1];
    // The same reading again (a browser that keeps its last) is no new one.
    const again = last && (last.time === position.timestamp ||
                           (last.latitude === coords.latitude && last.longitude === coords.longitude &&
                            last.accuracy === coords.accuracy));
    if (!again) {
      readings.push({ latitude: coords.latitude, longitude: coords.longitude, accuracy: coords.accuracy,
                      time: position.timestamp });
      say('GPS: ' + readings.length + '/' + READINGS + ' Messungen, \u00B1' + Math.ceil(coords.accuracy) + ' m');
    }
    if (readings.length === 1 && !first) first = performance.now();
    if (readings.length >= READINGS || performance.now() - first >= GATHER_MS) finish();
    else next = setTimeout(ask, APART_MS);
  }

  // An error after some readings ends the readings with those.
  function onError(error) {
    if (!asking) return;
    if (readings.length > 0) return finish();
    stop();
    say(error.code === error.PERMISSION_DENIED ? 'GPS: keine Erlaubnis' : 'GPS: keine Position');
  }

  button.addEventListener('click', function () {
    if (asking) return;
    if (!page.asksStart()) {
      say('GPS: erst wenn das Formular nach dem Start fragt');
      return;
    }
    if (!navigator.geolocation) {
      say('GPS: dieser Browser gibt keine Position');
      return;
    }
    say('GPS: warte auf die Position \u2026');
    asking = true;
    first = 0;
    readings = [];
    ask();
  });

  return {
    // Shown while a run takes keys; a run that ends stops the readings.
    show: function (shown) {
      button.hidden = !shown;
      if (!shown) stop();
    },
    clear: function () { note.textContent = ''; },
  };
}
