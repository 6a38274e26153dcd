// Makes the page installable and playable offline where it is served over http(s): the
// manifest, and the service worker that keeps the page's files. Opened from the disk the page
// has neither (browsers run no service worker there) and needs neither.
'use strict';

(function () {
  if (window.location.protocol !== 'https:' && window.location.protocol !== 'http:') {
    return;
  }
  const manifest = document.createElement('link');
  manifest.rel = 'manifest';
  manifest.href = 'manifest.webmanifest';
  document.head.appendChild(manifest);
  if ('serviceWorker' in navigator) {
    // After the load, so that filling the cache does not slow the first game's start.
    window.addEventListener('load', () => {
      navigator.serviceWorker.register('service-worker.js').catch(() => {});
    });
  }
})();
