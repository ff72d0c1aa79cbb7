// The common frame of a browser test file: the site served on 127.0.0.1 and one headless browser
// (with the chromium switches `extra`) on a fresh profile for all of its tests, stopped when they
// end.
import { after, before } from 'node:test';

import { launch, newProfile, workFolder } from './browser.mjs';
import { siteFolder, startServer } from './site.mjs';

export function browserSuite(name, extra = []) {
  const suite = { site: siteFolder(), work: workFolder(name) };
  before(async () => {
    suite.server = await startServer(suite.site);
    suite.browser = await launch(newProfile(suite.work, 'profile'), extra);
  });
  after(async () => {
    await suite.browser?.close();
    await suite.server?.stop();
  });
  return suite;
}
