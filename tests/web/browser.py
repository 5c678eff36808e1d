"""What the browser tests share: headless Chromium through Selenium, a program started with a deadline,
plain HTTP requests, and a list of failed checks. Imported by the scripts beside it."""
import http.client
import json
import os
import shutil
import subprocess
import sys
import tempfile
import time
import urllib.parse

SKIPPED = 77
WAIT_SECONDS = 10


def skip(reason):
    print('SKIP: ' + reason)
    sys.exit(SKIPPED)


def start_browser(width=1200, height=900):
    """Headless Chromium with a new empty profile; skips the test when it or Selenium is missing."""
    try:
        from selenium import webdriver
        from selenium.webdriver.chrome.service import Service
    except ImportError:
        skip('python3-selenium is not installed')
    chromium = shutil.which('chromium')
    driver = shutil.which('chromedriver')
    if not chromium or not driver:
        skip('chromium or chromium-driver is not installed')
    profile = tempfile.mkdtemp(prefix='velmora-browser-')
    options = webdriver.ChromeOptions()
    options.binary_location = chromium
    for argument in ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run',
                     '--disable-background-networking', '--disable-component-update', '--disable-sync',
                     '--user-data-dir=' + profile, '--window-size=%d,%d' % (width, height),
                     # the tests play messages from a script, without a click on the page first
                     '--autoplay-policy=no-user-gesture-required']:
        options.add_argument(argument)
    if os.geteuid() == 0:
        options.add_argument('--no-sandbox')  # Chromium's sandbox refuses to run as root
    browser = webdriver.Chrome(service=Service(driver), options=options)
    browser.set_script_timeout(WAIT_SECONDS)
    return browser, profile


def wait_until(browser, condition, what):
    """Waits for condition(browser) to be true; the failure names what was awaited."""
    from selenium.webdriver.support.ui import WebDriverWait
    return WebDriverWait(browser, WAIT_SECONDS, poll_frequency=0.05).until(
        lambda b: condition(b), 'waited %d s for %s' % (WAIT_SECONDS, what))


class Program:
    """A program with its stdout and stderr in files of the test's folder (no pipe to fill up) and its
    stdin open, so a test can feed it lines; every wait for its output has a deadline."""

    def __init__(self, argv, folder, tag, env=None):
        self.paths = {'out': os.path.join(folder, tag + '.out'), 'err': os.path.join(folder, tag + '.err')}
        with open(self.paths['out'], 'w') as out, open(self.paths['err'], 'w') as err:
            self.process = subprocess.Popen(argv, stdin=subprocess.PIPE, stdout=out, stderr=err, text=True,
                                            env=env)

    def text(self, stream='out'):
        with open(self.paths[stream], errors='replace') as read:
            return read.read()

    def await_line(self, wanted, stream='out'):
        """The first line of the stream that holds wanted, once it is there."""
        deadline = time.monotonic() + WAIT_SECONDS
        while True:
            ended = self.process.poll() is not None
            for line in self.text(stream).splitlines():
                if wanted in line:
                    return line
            if ended or time.monotonic() > deadline:
                raise RuntimeError('%s %s: no line with %r in %d s:\n%s%s' % (
                    self.process.args[0], 'ended' if ended else 'runs', wanted, WAIT_SECONDS, self.text('out'),
                    self.text('err')))
            time.sleep(0.02)

    def send(self, line):
        self.process.stdin.write(line + '\n')
        self.process.stdin.flush()

    def wait(self, what, seconds=WAIT_SECONDS):
        """The exit status once it has ended by itself."""
        try:
            return self.process.wait(seconds)
        except subprocess.TimeoutExpired:
            self.stop()
            raise RuntimeError('%s did not end in %d s %s' % (self.process.args[0], seconds, what))

    def stop(self):
        """Closes its stdin (which ends web_test_server), then kills it if it runs on."""
        if self.process.poll() is None:
            self.process.stdin.close()
            try:
                self.process.wait(WAIT_SECONDS)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        return self.process.returncode


def request(url, method='GET', headers=None, body=None):
    """(status, headers as a dict with lower-case names, body as text) of one request."""
    parts = urllib.parse.urlsplit(url)
    connection = http.client.HTTPConnection(parts.hostname, parts.port, timeout=WAIT_SECONDS)
    target = parts.path + ('?' + parts.query if parts.query else '')
    connection.putrequest(method, target, skip_host=headers is not None and 'Host' in headers)
    for name, value in (headers or {}).items():
        connection.putheader(name, value)
    data = json.dumps(body).encode() if body is not None else b''
    if method == 'POST':
        connection.putheader('Content-Type', 'application/json')
        connection.putheader('Content-Length', str(len(data)))
    connection.endheaders(data)
    response = connection.getresponse()
    text = response.read().decode('utf-8', 'replace')
    result = (response.status, {k.lower(): v for k, v in response.getheaders()}, text)
    connection.close()
    return result


class Checks:
    """Failed checks are collected, so one run reports all of them."""

    def __init__(self):
        self.failures = []

    def check(self, condition, what):
        if not condition:
            self.failures.append(what)
            print('FAILED: ' + what)
        return condition

    def finish(self):
        if self.failures:
            print('%d checks failed' % len(self.failures))
            sys.exit(1)
        print('all checks passed')
        sys.exit(0)
