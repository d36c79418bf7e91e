// Common names in their usual Latin spelling for languages whose faker lists are written in a
// script without a simple letter-for-letter mapping (Han, kana, Thai, Arabic, Hebrew, Persian).
// These are everyday names, listed by hand; sources in the archive refer to them as "romanized:<key>".

const split = (text) => text.trim().split(/\s+/);

export const ROMANIZED = {
  ja: {
    title: 'common Japanese names (Hepburn spelling)',
    male: split(`Haruto Yuto Sota Yuki Hayato Haruki Ryusei Koki Sora Sosuke Riku Takumi Kaito Daiki
      Shota Kenta Takeshi Hiroshi Kazuki Naoki Ryo Shun Yusuke Kenji Makoto Satoshi Tatsuya Akira
      Daisuke Yuya Masaki Kohei Tomoya Ren Hinata Minato Itsuki Sho Tsubasa Taiga Naoya Hideki Kenichi
      Shinji Takuya Yoshiro Masato Noboru Isamu Jun`),
    female: split(`Yui Hina Sakura Aoi Yuna Mio Rin Miyu Saki Nanami Haruka Ayaka Misaki Yuka Mai Emi
      Kana Riko Natsuki Asuka Akane Keiko Yoko Tomoko Naomi Megumi Ayumi Kaori Chihiro Hikari Mayu Reina
      Sayaka Yumiko Noriko Kyoko Eri Momoka Airi Honoka`),
    last: split(`Sato Suzuki Takahashi Tanaka Watanabe Ito Yamamoto Nakamura Kobayashi Kato Yoshida Yamada
      Sasaki Yamaguchi Matsumoto Inoue Kimura Hayashi Shimizu Yamazaki Mori Abe Ikeda Hashimoto
      Yamashita Ishikawa Nakajima Maeda Fujita Ogawa Goto Okada Hasegawa Murakami Kondo Ishii Saito
      Sakamoto Endo Aoki Fujii Nishimura Fukuda Ota Miura Fujiwara Okamoto Matsuda Nakagawa Nakano
      Harada Ono Tamura Takeuchi Kaneko Wada Nakayama Ishida Ueda Morita`),
  },
  zh: {
    title: 'common Chinese names (Hanyu Pinyin spelling)',
    male: split(`Wei Jun Hao Lei Yang Jie Tao Ming Bo Qiang Jian Peng Hui Long Chao Bin Gang Kai Yong
      Feng Xin Hua Zhiwei Haoran Yuxuan Zihao Junjie Jianguo Wenbo Tianyu Zhiqiang Jianhua Guoqiang
      Xiaolong Dawei Yifan Jiahao Minghao Yuchen Zhenyu`),
    female: split(`Fang Li Na Min Jing Yan Xiu Hong Mei Ying Lan Juan Ling Xia Yun Ting Qian Xue Dan Lina
      Xiaomei Yuting Jiayi Zihan Shuang Lili Huan Qing Rui Yue Xiaoyan Meiling Hui Wen Yiting Xinyi
      Jiaqi Shuhua Ying Lijuan`),
    last: split(`Wang Li Zhang Liu Chen Yang Huang Zhao Wu Zhou Xu Sun Ma Zhu Hu Guo He Gao Lin Luo Zheng
      Liang Xie Song Tang Han Feng Deng Cao Peng Zeng Xiao Tian Dong Pan Yuan Cai Jiang Yu Du Ye Cheng
      Wei Su Lu Ding Ren Shen Yao Zhong Jin Qian Fang Shi Kong Fu Bai Qin Meng`),
  },
  th: {
    title: 'common Thai names (Royal Thai General System spelling)',
    male: split(`Somchai Somsak Sombat Prasert Surachai Anan Kittisak Chaiya Wichai Thawatchai Nattapong
      Sakda Pongsak Apichat Kriangsak Sompong Worawut Narong Suriya Chatchai Pichit Teerapong
      Weerachai Boonmee Preecha Sittichai Wanchai Yuttana Ekkachai Saman Thanakorn Chaiwat Supachai
      Anucha Phongsakon`),
    female: split(`Somying Malee Siriporn Sukanya Pranee Wanida Kanya Nittaya Ratana Suda Porntip Jintana
      Duangjai Anong Kannika Supaporn Pimchanok Nattaya Chutima Waraporn Orathai Sirinya Arunee
      Busaba Lamai Kanokwan Pornpimol Thidarat Ubon Wilai`),
    last: split(`Saetang Srisuk Chaiyaphum Wongsawat Phromma Kaewkla Boonsri Thongdee Suksawat Charoenphon
      Sirichai Jaidee Saelim Somboon Chantarasiri Pongpanich Kongkaew Intharasuk Bunnag Srisombat
      Kittikhun Phanthong Yodsuwan Kaewmanee Sangthong Nakprasert Wattana Thepsiri Chaisiri
      Rattanaporn Sukprasert Phetchara Sombatsiri Wongsuwan Thammasat`),
  },
  ar: {
    title: 'common Arabic names (usual English spelling)',
    male: split(`Mohamed Ahmed Ali Omar Khaled Hassan Hussein Mahmoud Youssef Ibrahim Mustafa Karim Tarek
      Walid Sami Samir Nabil Hamza Bilal Adel Fadi Rami Ziad Yasser Majid Faisal Saeed Abdullah
      Abdulrahman Nasser Jamal Amr Sherif Hisham Anas Salem Rashid Tamer Ayman Osama Khalil Marwan
      Imad Sultan Mansour`),
    female: split(`Fatima Aisha Mariam Layla Noor Sara Huda Amira Yasmin Rania Salma Dina Hana Lina Nadia
      Reem Mona Samira Zainab Khadija Asma Ghada Rasha Lama Jana Dalia Heba Amal Basma Malak Farah
      Shaima Nawal Widad Souad`),
    last: split(`Al-Ahmad Haddad Khoury Mansour Hassan Saleh Khalil Nasser Ibrahim Youssef Abdallah Hamdan
      Al-Masri Al-Sayed Othman Qasim Farouk Suleiman Mahmoud Aziz Hamad Al-Rashid Bakr Darwish Said
      Salem Jaber Nassar Karam Najjar Al-Hashimi Barakat Shaheen Habib Zaher Mustafa Rahman Taha
      Fakhoury El-Amin Al-Tamimi Al-Zahrani Al-Qahtani Al-Harbi Al-Otaibi Benali Bouzid Mansouri
      Haddadi Brahimi`),
  },
  he: {
    title: 'common Hebrew names (usual English spelling)',
    male: split(`David Yosef Moshe Avraham Yitzhak Daniel Ariel Noam Eitan Omer Itai Yonatan Amit Uri Ido
      Lior Gal Tal Roi Asaf Yair Eliyahu Shlomo Nadav Guy Erez Ofer Amir Yoav Ronen`),
    female: split(`Noa Tamar Yael Shira Maya Michal Rivka Sarah Rachel Leah Hila Noga Adi Inbal Orly Dana
      Efrat Keren Liat Talia Avigail Hadas Merav Osnat Sivan Ayelet Galit Dafna Roni Shani`),
    last: split(`Cohen Levi Mizrahi Peretz Biton Dahan Avraham Friedman Azoulay Malka Katz Shapiro Goldberg
      Ben-David Amar Ohana Vaknin Gabay Sasson Hadad Shalom Rosen Segal Golan Ashkenazi Klein Halevi
      Baruch Carmi Ben-Ami`),
  },
  fa: {
    title: 'common Persian names (usual English spelling)',
    male: split(`Reza Mohammad Ali Hossein Mehdi Amir Saeed Hamid Majid Dariush Kourosh Babak Farhad Behnam
      Arash Kaveh Navid Omid Payam Ramin Ahmad Mahmoud Javad Morteza Hassan Siavash Shahram Bijan
      Parviz Farid`),
    female: split(`Maryam Fatemeh Zahra Shirin Leila Parisa Nasrin Mahsa Niloufar Roya Azadeh Sara Mina Neda
      Golnaz Samira Shiva Yasaman Elham Bahar Mahnaz Farnaz Ladan Nazanin Setareh Soraya Taraneh
      Zohreh Pegah Haleh`),
    last: split(`Hosseini Mohammadi Rezaei Ahmadi Karimi Moradi Jafari Rahimi Hashemi Sadeghi Ghasemi
      Ebrahimi Kazemi Mousavi Heidari Rostami Tehrani Shirazi Esfahani Alavi Akbari Nouri Amini
      Kamali Farahani Bagheri Zamani Mirzaei Naderi Sohrabi Azizi Rahmani Safavi Najafi Hakimi`),
  },
};
