'use strict';
// The lists page: the entries of the block and allow lists, added and removed.
(() => {
  const E = Velmora.element;

  function entryRow(entry) {
    return E('tr', {},
      E('td', {'data-label': 'Pattern'}, entry.pattern), E('td', {'data-label': 'Note'}, entry.note),
      E('td', {'data-label': 'Remove'}, E('button', {
        type: 'button',
        class: 'danger',
        'aria-label': 'Remove ' + entry.pattern,
        onclick: () => Velmora.guarded(async () => {
          await Velmora.post('/api/lists/remove', {pattern: entry.pattern});
          Velmora.notice('Removed ' + entry.pattern + '.');
          await load();
        }),
      }, 'Remove')));
  }

  function fill(table, entries) {
    const body = document.querySelector('#' + table + ' tbody');
    body.replaceChildren(...entries.map(entryRow));
    if (entries.length === 0) body.append(E('tr', {}, E('td', {colspan: '3'}, 'No entries.')));
  }

  async function load() {
    const data = await Velmora.request('/api/lists');
    fill('blocked', data.blocked);
    fill('allowed', data.allowed);
  }

  document.getElementById('add-form').addEventListener('submit', (event) => {
    event.preventDefault();
    const pattern = document.getElementById('pattern').value.trim();
    const note = document.getElementById('note').value.trim();
    const list = document.getElementById('list').value;
    Velmora.guarded(async () => {
      await Velmora.post(list === 'allowed' ? '/api/lists/allow' : '/api/lists/block', {pattern, note});
      Velmora.notice((list === 'allowed' ? 'Allowed ' : 'Blocked ') + pattern + '.');
      document.getElementById('pattern').value = '';
      document.getElementById('note').value = '';
      await load();
    });
  });

  Velmora.guarded(async () => {
    await Velmora.start();
    await load();
    document.body.dataset.ready = 'yes';
  });
})();
