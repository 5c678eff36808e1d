#!/usr/bin/python3
"""The attendant's web page in headless Chromium, served by web_test_server over a real call-log file:
the calls newest first and paged, search, a message that plays with its length and seeks, a call that
appears without a reload, Block and Allow, the lines' states, deleting a message, the lists page, a
caller name with markup shown as text, a phone's narrow screen, keyboard labels; over plain HTTP the
token on every POST, path-like parameters, foreign Host names, the security headers and the error page;
and the login of a server with a password.

    browser_test.py --server PATH [--screenshot FILE.png]
"""
import argparse
import json
import os
import subprocess
import sys
import tempfile
import time
import wave

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from browser import Checks, Program, request, start_browser, wait_until  # noqa: E402

SCRIPT_NAME = '<script>window.injected=1</script>"Bob" O\'Neil <img src=x onerror="window.injected=2">'
MESSAGE_SECONDS = 1.5


def write_wav(path, seconds):
    with wave.open(path, 'wb') as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(8000)
        out.writeframes(b'\x00\x20\x00\xe0' * int(4000 * seconds))


def call_line(number, name, klass='unknown', message='', message_ms=0):
    return '\t'.join([number, name, klass, message, str(message_ms)])


def rows(browser):
    return browser.execute_script(
        "return [...document.querySelectorAll('#calls tbody tr')].map(r => "
        "[...r.cells].map(c => c.textContent))")


def row_of(browser, number):
    """The row of the call from number, looked up in one step (the list refreshes itself)."""
    return browser.execute_script(
        "return [...document.querySelectorAll('#calls tbody tr')].find(r => r.cells[2].textContent === "
        "arguments[0]) || null", number)


def open_page(browser, url):
    browser.get(url)
    wait_until(browser, lambda b: b.execute_script('return document.body.dataset.ready') == 'yes',
               url + ' to be ready')


def check_calls_page(checks, browser, server, base, folder, message_file):
    from selenium.webdriver.common.by import By
    from selenium.webdriver.common.keys import Keys

    open_page(browser, base)
    shown = rows(browser)
    checks.check(len(shown) == 50, 'the first page shows 50 calls, not %d' % len(shown))
    checks.check(shown[0][2] == 'private' and shown[1][2] == '+15551230001',
                 'newest first: %s' % [r[2] for r in shown[:2]])
    browser.find_element(By.ID, 'older').click()
    wait_until(browser, lambda b: len(rows(b)) == 8, 'the second page (8 calls)')
    checks.check(rows(browser)[-1][3] == 'Caller 00', 'the oldest call ends the last page')
    checks.check(not browser.find_element(By.ID, 'older').is_enabled(), 'no page after the last one')
    browser.find_element(By.ID, 'newer').click()
    wait_until(browser, lambda b: len(rows(b)) == 50, 'the first page again')

    # Text from the line stays text: in the cell, in the labels, and nothing ran.
    name_cell = row_of(browser, '+15551230001').find_elements(By.CSS_SELECTOR, 'td')[3]
    checks.check(name_cell.text == SCRIPT_NAME, 'the name is shown as text: %r' % name_cell.text)
    checks.check(browser.execute_script('return window.injected') is None, 'no script of the name ran')
    checks.check(browser.execute_script("return document.querySelectorAll('img, #calls script').length") == 0,
                 'the name made no element')

    # The message plays, with the length of the file, and seeks.
    audio = row_of(browser, '+15551230001').find_element(By.TAG_NAME, 'audio')
    played = browser.execute_async_script('''
        const [audio, done] = arguments;
        audio.muted = true;
        const fail = (why) => done({error: String(audio.error ? audio.error.message || audio.error.code : why)});
        audio.addEventListener('error', fail);
        const ready = () => audio.play().then(() => {
          audio.addEventListener('seeked', () => done({duration: audio.duration, time: audio.currentTime}),
                                 {once: true});
          audio.currentTime = 1.0;
        }, fail);
        if (audio.readyState >= 1) ready(); else audio.addEventListener('loadedmetadata', ready, {once: true});
    ''', audio)
    checks.check('duration' in played and abs(played['duration'] - MESSAGE_SECONDS) < 0.05,
                 'the message plays for %.1f s: %s' % (MESSAGE_SECONDS, played))
    checks.check(played.get('time', 0) >= 0.99, 'the player seeks in the message: %s' % played)

    # Search by name, from the keyboard.
    search = browser.find_element(By.ID, 'search')
    search.send_keys('caller 1', Keys.ENTER)
    wait_until(browser, lambda b: len(rows(b)) == 10, 'the ten calls of "caller 1"')
    checks.check(all(r[3].startswith('Caller 1') for r in rows(browser)), 'search by name')
    search.clear()
    search.send_keys('+1555000002', Keys.ENTER)
    wait_until(browser, lambda b: len(rows(b)) == 10, 'the ten calls of "+1555000002"')
    search.clear()
    search.send_keys(Keys.ENTER)
    wait_until(browser, lambda b: len(rows(b)) == 50, 'every call after the search')

    # A new call and a line's new state appear without a reload.
    browser.execute_script('window.stayed = true')
    server.send(call_line('+15559990000', 'New Caller'))
    wait_until(browser, lambda b: rows(b)[0][2] == '+15559990000', 'the new call at the top')
    lines = os.path.join(folder, 'lines')
    with open(lines + '.new', 'w') as out:
        out.write('home\twaiting for its device\tthe modem is gone\n')
    os.replace(lines + '.new', lines)
    wait_until(browser, lambda b: 'the modem is gone' in b.find_element(By.ID, 'lines').text,
               "the line's new state")
    checks.check(browser.execute_script('return window.stayed') is True, 'the page was not reloaded')

    # Block, then Allow, from the call's row, by keyboard.
    button = row_of(browser, '+15559990000').find_element(By.XPATH, ".//button[text()='Block']")
    button.send_keys(Keys.ENTER)
    wait_until(browser, lambda b: row_of(b, '+15559990000').find_elements(By.XPATH, ".//button[text()='Allow']"),
               'the Allow button of the blocked caller')
    status, _, body = request(base + 'api/lists')
    checks.check('+15559990000' in [e['pattern'] for e in json.loads(body)['blocked']],
                 'the number is on the block list: ' + body)

    # Delete the message, after the confirmation: the row and the file go.
    row_of(browser, '+15551230001').find_element(By.XPATH, ".//button[text()='Delete']").click()
    wait_until(browser, lambda b: b.switch_to.alert, 'the confirmation')
    browser.switch_to.alert.accept()
    wait_until(browser, lambda b: row_of(b, '+15551230001') is None, 'the deleted call to go')
    checks.check(not os.path.exists(message_file), 'the message file is deleted')

    # Every control has a name a screen reader reads.
    unnamed = browser.execute_script('''
        return [...document.querySelectorAll('button, input, select, audio')].filter(e =>
          !(e.getAttribute('aria-label') || (e.labels && e.labels.length) || e.textContent.trim()))
          .map(e => e.outerHTML);''')
    checks.check(not unnamed, 'controls without a name: %s' % unnamed)


def check_lists_page(checks, browser, base):
    from selenium.webdriver.common.by import By
    open_page(browser, base + 'lists')
    checks.check('+15559990000' in browser.find_element(By.ID, 'blocked').text, 'the blocked number is listed')
    browser.find_element(By.ID, 'pattern').send_keys('*SPAM*')
    browser.find_element(By.ID, 'note').send_keys('<b>robots</b>')
    browser.find_element(By.ID, 'list').send_keys('Allow')
    browser.find_element(By.CSS_SELECTOR, '#add-form button').click()
    wait_until(browser, lambda b: '*SPAM*' in b.find_element(By.ID, 'allowed').text, 'the new allow entry')
    checks.check('<b>robots</b>' in browser.find_element(By.ID, 'allowed').text, 'the note is shown as text')
    browser.find_element(By.CSS_SELECTOR, "#allowed button[aria-label='Remove *SPAM*']").click()
    wait_until(browser, lambda b: '*SPAM*' not in b.find_element(By.ID, 'allowed').text, 'the entry to go')


def check_no_horizontal_scroll(checks, browser, base, width):
    browser.execute_cdp_cmd('Emulation.setDeviceMetricsOverride',
                            {'width': width, 'height': 800, 'deviceScaleFactor': 1, 'mobile': width < 500})
    for page in ['', 'lists']:
        open_page(browser, base + page)
        widths = browser.execute_script(
            'return [document.documentElement.scrollWidth, document.documentElement.clientWidth]')
        checks.check(width - 20 <= widths[1] <= width and widths[0] <= widths[1],
                     '/%s on %d pixels has no horizontal scroll: %s' % (page, width, widths))
    browser.execute_cdp_cmd('Emulation.clearDeviceMetricsOverride', {})


def check_http(checks, base):
    status, headers, _ = request(base)
    policy = headers.get('content-security-policy', '')
    checks.check("script-src 'self'" in policy and 'unsafe-inline' not in policy,
                 'a Content-Security-Policy without inline script: ' + policy)
    checks.check(headers.get('x-content-type-options') == 'nosniff', 'nosniff')

    status, headers, body = request(base + 'api/calls')
    checks.check('<' not in body and '\\u003cscript' in body, 'the JSON escapes markup')

    status, headers, body = request(base + 'api/session')
    cookie = headers.get('set-cookie', '')
    checks.check('HttpOnly' in cookie and 'SameSite=Strict' in cookie, 'the session cookie: ' + cookie)
    session = {'Cookie': cookie.split(';')[0]}
    token = json.loads(body)['csrf']
    entry = {'pattern': '+1900*', 'note': ''}
    for what, headers in [('no cookie or token', {}), ('no token', session),
                          ('a wrong token', dict(session, **{'X-CSRF-Token': 'f' * 64})),
                          ('the token of no session', {'X-CSRF-Token': token})]:
        status, _, _ = request(base + 'api/lists/block', 'POST', headers, entry)
        checks.check(status == 403, 'a POST with %s is refused: %d' % (what, status))
    status, _, body = request(base + 'api/lists', headers=session)
    checks.check('+1900*' not in body, 'no refused POST changed the lists')
    status, _, _ = request(base + 'api/lists/block', 'POST', dict(session, **{'X-CSRF-Token': token}), entry)
    checks.check(status == 200, 'the same POST with its token is taken: %d' % status)

    for path in ['api/calls?search=../../etc/passwd', 'api/calls?before=/etc/passwd',
                 'api/calls?search=..%5C..%5Cwin.ini', 'api/calls/1/message?file=../../../etc/passwd',
                 'api/calls/2/message?path=/etc/passwd', '%2e%2e/%2e%2e/etc/passwd', '..%2F..%2Fetc%2Fpasswd',
                 'api/calls/..%2F..%2Fetc%2Fpasswd/message', 'app.css?x=/etc/passwd', 'etc/passwd',
                 '/etc/passwd', 'lists?page=../index.html']:
        status, _, body = request(base + path)
        checks.check(status == 404 and 'root:' not in body, '/%s gives 404: %d' % (path, status))

    status, _, body = request(base + 'api/calls', headers={'Host': 'attacker.example:8080'})
    checks.check(status == 403, 'a foreign Host name is refused: %d' % status)

    status, headers, body = request(base + 'no-such-page')
    checks.check(status == 404 and 'There is no page at this address' in body and '/tmp' not in body
                 and headers.get('content-type', '').startswith('text/html'), 'the error page: ' + body)

    status, headers, _ = request(base + 'api/calls/56/message')
    checks.check(status == 200 and headers.get('content-type') == 'audio/wav' and
                 headers.get('accept-ranges') == 'bytes' and headers.get('content-length') == str(44 + 8000),
                 'a message is served as audio/wav with its length: %d %s' % (status, headers))
    status, headers, body = request(base + 'api/calls/56/message', headers={'Range': 'bytes=44-'})
    checks.check(status == 206 and headers.get('content-range') == 'bytes 44-8043/8044',
                 'a byte range of a message: %d %s' % (status, headers.get('content-range')))


def check_login(checks, browser, server_path, folder):
    from selenium.webdriver.common.by import By
    password_file = os.path.join(folder, 'password')
    with open(password_file, 'w') as out:
        subprocess.run([server_path, '--hash-password'], input='open sesame\n', stdout=out, text=True,
                       timeout=30, check=True)
    server = Program([server_path, '--log', os.path.join(folder, 'login.db'), '--password-file', password_file],
                     folder, 'login-server')
    base = server.await_line('listening on ').split()[-1]
    try:
        status, _, _ = request(base + 'api/calls')
        checks.check(status == 401, 'the API wants a login: %d' % status)
        browser.get(base)
        wait_until(browser, lambda b: b.current_url == base + 'login', 'the login page')
        field = browser.find_element(By.ID, 'password')
        field.send_keys('open sesam\n')
        wait_until(browser, lambda b: b.find_element(By.ID, 'login-error').text, 'the refusal')
        checks.check(browser.find_element(By.ID, 'login-error').text == 'Wrong password',
                     'a wrong password is refused: ' + browser.find_element(By.ID, 'login-error').text)
        field.send_keys('open sesame\n')
        wait_until(browser, lambda b: 'try again in' in b.find_element(By.ID, 'login-error').text,
                   'the next try to wait')
        time.sleep(1.05)  # the wait after one wrong password
        field = browser.find_element(By.ID, 'password')
        field.clear()
        field.send_keys('open sesame\n')
        wait_until(browser, lambda b: b.current_url == base and
                   b.execute_script('return document.body.dataset.ready') == 'yes', 'the calls page after the login')
        cookie = browser.get_cookie('velmora_session')
        checks.check(cookie and cookie['httpOnly'] and cookie['sameSite'] == 'Strict',
                     'the session cookie is HttpOnly and SameSite=Strict: %s' % cookie)
    finally:
        checks.check(server.stop() == 0, 'the login server ends cleanly: ' + server.text('err'))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('--server', required=True)
    parser.add_argument('--screenshot')
    args = parser.parse_args()
    checks = Checks()
    with tempfile.TemporaryDirectory(prefix='velmora-web-') as folder:
        message_file = os.path.join(folder, 'message-1.wav')
        write_wav(message_file, MESSAGE_SECONDS)
        small_file = os.path.join(folder, 'message-2.wav')
        write_wav(small_file, 0.5)
        with open(os.path.join(folder, 'lines'), 'w') as out:
            out.write('home\tready\t\n')
        server = Program([args.server, '--log', os.path.join(folder, 'calls.db'),
                          '--lines', os.path.join(folder, 'lines')], folder, 'server')
        for i in range(55):
            server.send(call_line('+1555000%04d' % i, 'Caller %02d' % i))
        server.send(call_line('+15551230002', 'Short Message', 'allowed', small_file, 500))
        server.send(call_line('+15551230001', SCRIPT_NAME, 'unknown', message_file, int(MESSAGE_SECONDS * 1000)))
        server.send(call_line('private', '', 'private'))
        base = server.await_line('listening on ').split()[-1]
        wait_until(None, lambda _: '"private"' in request(base + 'api/calls?limit=1')[2], 'the calls in the log')
        browser, profile = start_browser()
        try:
            check_http(checks, base)
            if args.screenshot:
                open_page(browser, base)
                browser.save_screenshot(args.screenshot)
            check_calls_page(checks, browser, server, base, folder, message_file)
            check_lists_page(checks, browser, base)
            for width in [375, 1024]:
                check_no_horizontal_scroll(checks, browser, base, width)
            check_login(checks, browser, args.server, folder)
        finally:
            browser.quit()
            checks.check(server.stop() == 0, 'the server ends cleanly: ' + server.text('err'))
    checks.finish()


if __name__ == '__main__':
    main()
