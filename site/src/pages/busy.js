'use strict';
// Says when a viewer place frees up, from the server's count of places. A tab that held a viewer a
// moment ago (a reload that came before its old page gave the place back) tries again by itself.
(function () {
  const line = document.getElementById('places');
  const again = document.getElementById('again');
  const two = (n) => String(n).padStart(2, '0');
  const clock = (date) => two(date.getHours()) + ':' + two(date.getMinutes());
  let hadViewer = false;
  try { hadViewer = sessionStorage.getItem('replay.viewer') !== null; } catch (err) { /* storage off */ }

  async function look() {
    try {
      const places = await (await fetch('/places.json', { cache: 'no-store', credentials: 'same-origin' })).json();
      if (places.free > 0) {
        line.textContent = 'A viewer place is free now.';
        document.body.dataset.places = 'free';
        again.focus();
        if (hadViewer) { hadViewer = false; location.reload(); }
        return;
      }
      const minutes = Math.max(1, Math.round(places.nextFreeSeconds / 60));
      const at = new Date(Date.now() + places.nextFreeSeconds * 1000);
      line.textContent = (places.places === 1 ? 'The only place is taken. It' : 'All ' + places.places + ' places are taken. The next one') + ' frees up by ' + clock(at) +
        ' (in ' + minutes + (minutes === 1 ? ' minute' : ' minutes') +
        ') unless its viewer is used again, or as soon as a viewer page is closed.';
      document.body.dataset.places = 'taken';
    } catch (err) { /* keep the text the page came with */ }
    setTimeout(look, 3000);
  }
  look();
})();
