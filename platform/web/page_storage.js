// A value that the browser keeps for the page under `key`, as JSON, for the next visit: the
// page's settings, the results of the last pass. Without storage (a browser that refuses it to
// the page, or one that is full) it lasts as long as the page; `what` names it in the warning.
function molvekanStoredValue(key, what) {
  'use strict';
  return {
    // What was kept, or null.
    load: function () {
      try {
        return JSON.parse(window.localStorage.getItem(key));
      } catch (error) {
        return null;
      }
    },
    save: function (value) {
      try {
        window.localStorage.setItem(key, JSON.stringify(value));
      } catch (error) {
        console.warn('molvekan: the ' + what + ' cannot be kept', error);
      }
    },
  };
}
