'use strict';
// Shared by the calls and lists pages: the session's token, requests, and elements built as text.
const Velmora = (() => {
  let csrf = '';

  async function request(path, options = {}) {
    const response = await fetch(path, Object.assign({credentials: 'same-origin', cache: 'no-store'}, options));
    if (response.status === 401) {
      location.href = '/login';
      throw new Error('Log in first');
    }
    let body = {};
    try {
      body = await response.json();
    } catch (e) {
      body = {};
    }
    if (!response.ok) throw new Error(body.error || 'The server answered ' + response.status);
    return body;
  }

  function post(path, body = {}) {
    return request(path, {
      method: 'POST',
      headers: {'Content-Type': 'application/json', 'X-CSRF-Token': csrf},
      body: JSON.stringify(body),
    });
  }

  async function start() {
    const session = await request('/api/session');
    csrf = session.csrf;
    const logout = document.getElementById('logout');
    if (session.login) {
      logout.hidden = false;
      logout.addEventListener('click', async () => {
        await post('/api/logout');
        location.href = '/login';
      });
    }
  }

  // Never markup from data: every text from the line goes in as a text node.
  function element(tag, attributes = {}, ...children) {
    const made = document.createElement(tag);
    for (const [name, value] of Object.entries(attributes)) {
      if (name === 'onclick') made.addEventListener('click', value);
      else made.setAttribute(name, value);
    }
    for (const child of children) made.append(child);
    return made;
  }

  function notice(text) {
    document.getElementById('notice').textContent = text;
  }

  // Runs an action, saying on the page what went wrong.
  async function guarded(action) {
    try {
      await action();
    } catch (failure) {
      notice(failure.message);
    }
  }

  return {start, request, post, element, notice, guarded};
})();
