'use strict';
// The login page: the password goes to /api/login, which sets the session cookie.
document.getElementById('login-form').addEventListener('submit', async (event) => {
  event.preventDefault();
  const error = document.getElementById('login-error');
  error.textContent = '';
  const password = document.getElementById('password');
  try {
    const response = await fetch('/api/login', {
      method: 'POST',
      credentials: 'same-origin',
      headers: {'Content-Type': 'application/json'},
      body: JSON.stringify({password: password.value}),
    });
    if (response.ok) {
      location.href = '/';
      return;
    }
    const body = await response.json().catch(() => ({}));
    error.textContent = body.error || 'The server answered ' + response.status;
  } catch (failure) {
    error.textContent = failure.message;
  }
  password.select();
});
